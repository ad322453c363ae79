// Leaving out what the buildings hide, in the demo city: drawn from the street with and without
// it, the frames must look the same to the pixel.
#include <gmock/gmock.h>

#include "GameComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderFixture.h"
#include "engine/scene/SceneManager.h"

using namespace gh;
using namespace gh::test;

namespace {

// The demo city in an offscreen frame the size of a small window, watched by a camera of ours.
class CityFrames : public RenderFixture {
 protected:
  void SetUp() override {
    content = &gameContent();
    RenderFixture::SetUp();
    physics = std::make_unique<Physics>(*world);
    scenes = std::make_unique<SceneManager>(*world, gameContent().assets(GOLDEN_HOUR_ASSETS));
    ASSERT_TRUE(scenes->loadNow("City"));
    for (int i = 0; i < 30; ++i) world->frame(1.0 / 60);
    camera = &addCamera({0, 0, 0}, {0, 0, 0}, 10);
    camera->farClipPlane = 320;
  }
  void TearDown() override {
    scenes.reset();
    physics.reset();
    RenderFixture::TearDown();
  }
  void look(Vec3 from, Vec3 euler) {
    camera->transform().setPosition(from);
    camera->transform().setEulerAngles(euler);
  }

  std::unique_ptr<Physics> physics;
  std::unique_ptr<SceneManager> scenes;
  Camera* camera = nullptr;
};

}  // namespace

TEST_F(CityFrames, LeavingOutWhatBuildingsHideChangesNoPixel) {
  const Vec3 start = world->find("Ambulance")->transform().position();
  struct View {
    const char* what;
    Vec3 from, euler;
  };
  const View views[] = {
      {"down the first street", start + Vec3(0, 4, -9), {8, 0, 0}},
      {"across the blocks to the east", start + Vec3(0, 4, 0), {5, 90, 0}},
      {"back the other way", start + Vec3(0, 3, 0), {0, 180, 0}},
      {"from a first floor, half turned", start + Vec3(0, 8, 0), {2, 225, 0}},
      {"from above the roofs", start + Vec3(0, 60, 0), {35, 40, 0}},
  };
  int hiddenSomewhere = 0;
  for (const View& v : views) {
    look(v.from, v.euler);
    // Two frames apart, so that both use the same half of the depth range.
    renderer->setOcclusion(false);
    const Picture everything = frame();
    renderer->setOcclusion(true);
    frame();
    const Picture seen = frame();
    hiddenSomewhere += renderer->stats().batchesHidden + renderer->stats().meshesHidden;
    EXPECT_EQ(differingPixels(everything, seen), 0) << v.what;
  }
  EXPECT_GT(hiddenSomewhere, 0) << "the street views hide parts of the city";
}

TEST_F(CityFrames, ADriveRoundTheCityLooksTheSameWithAndWithoutWhatBuildingsHide) {
  // Frame after frame, so that a pixel the sky left to a building that was not drawn would show
  // in the next frames, which trust the depth the last one left.
  const Vec3 start = world->find("Ambulance")->transform().position();
  world->find("ChaseCamera")->setActive(false);
  auto along = [&](int i) {
    look(start + Vec3(float(i) * 0.7f, 3 + float(i % 5), float(i) * 3), {float(i % 3) * 6 - 4, float(i) * 15, 0});
  };
  const auto [everything, noGaps] = drive(false, *camera, 24, along);
  const auto [seen, gaps] = drive(true, *camera, 24, along);
  EXPECT_EQ(noGaps, 0);
  EXPECT_GT(gaps, 0) << "the sky is left out behind some buildings";
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(differingPixels(everything[i], seen[i]), 0) << "frame " << i;
}

TEST_F(CityFrames, FramesThatTakeTurnsWithTheDepthRangeLookTheSameAsAClearedOne) {
  look(world->find("Ambulance")->transform().position() + Vec3(0, 4, -9), {8, 0, 0});
  const Picture first = frame();  // cleared: nothing drawn before
  for (int i = 0; i < 3; ++i) {
    const Picture next = frame();
    EXPECT_LE(differingPixels(first, next), int(first.rgba.size() / 4 / 1000)) << "frame " << i + 2;
  }
  // A new view after a frame without a world starts from a cleared buffer again.
  camera->setEnabled(false);
  world->find("ChaseCamera")->setActive(false);
  frame();
  camera->setEnabled(true);
  EXPECT_LE(differingPixels(first, frame()), int(first.rgba.size() / 4 / 1000));
}
