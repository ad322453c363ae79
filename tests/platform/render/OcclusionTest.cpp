// Leaving out what the buildings hide: the horizon's verdicts on boxes round a building, and the
// city drawn from the street with and without it, which must look the same to the pixel.
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "platform/physics/Physics.h"
#include "platform/render/OcclusionHorizon.h"
#include "platform/scene/SceneManager.h"

using namespace gh;
using namespace gh::test;

namespace {

Bounds box(Vec3 min, Vec3 max) { return {min, max}; }

// A block 10 m deep and 20 m wide, 20 m high, standing 10 m east of the eye.
const Bounds kBlock = box({10, 0, -10}, {20, 20, 10});

}  // namespace

TEST(OcclusionHorizon, HidesWhatLiesWhollyBehindABuildingAndBelowItsRoofline) {
  struct Case {
    const char* what;
    Vec3 eye;
    Bounds solid;
    Bounds target;
    bool hidden;
  };
  const Vec3 street(0, 2, 0);
  const Case cases[] = {
      {"a low box straight behind", street, kBlock, box({30, 0, -2}, {32, 10, 2}), true},
      {"a tower behind that rises over the roof", street, kBlock, box({30, 0, -2}, {32, 60, 2}), false},
      {"a box in front of the building", street, kBlock, box({5, 0, -1}, {6, 3, 1}), false},
      {"a box off to the side", street, kBlock, box({30, 0, 30}, {32, 5, 32}), false},
      {"a box behind that reaches out past the building's side", street, kBlock, box({30, 0, 5}, {32, 5, 40}), false},
      {"a box partly inside the building's reach", street, kBlock, box({18, 0, -1}, {25, 1, 1}), false},
      {"a box behind across the turn at due west", street, box({-20, 0, -10}, {-10, 20, 10}),
       box({-32, 0, -2}, {-30, 10, 2}), true},
      {"a box round the eye", street, kBlock, box({-1, 0, -1}, {1, 1, 1}), false},
      {"a box under a block that floats", street, box({10, 5, -10}, {20, 20, 10}), box({30, 0, -2}, {32, 1, 2}), false},
      {"a box behind, seen from above the rooftops", Vec3(0, 50, 0), kBlock, box({30, 0, -2}, {32, 10, 2}), false},
      {"a box behind, the eye standing on the block", Vec3(15, 25, 0), kBlock, box({30, 0, -2}, {32, 10, 2}), false},
  };
  for (const Case& c : cases) {
    std::vector<bool> hidden;
    cullBehindOccluders(c.eye, {c.solid}, {c.target}, hidden);
    EXPECT_EQ(hidden.at(0), c.hidden) << c.what;
  }
}

TEST(OcclusionHorizon, ABlockHidesTheWholeRowBehindItOnlyTogetherWithItsNeighbours) {
  // Three blocks side by side make one wall; a long low box behind them is hidden by the three,
  // not by any one alone.
  const Vec3 eye(0, 2, 0);
  const std::vector<Bounds> wall = {box({30, 0, -30}, {40, 20, -10}), box({30, 0, -10}, {40, 20, 10}),
                                    box({30, 0, 10}, {40, 20, 30})};
  const Bounds row = box({60, 0, -25}, {64, 8, 25});
  std::vector<bool> hidden;
  cullBehindOccluders(eye, wall, {row}, hidden);
  EXPECT_TRUE(hidden[0]);
  for (const Bounds& one : wall) {
    cullBehindOccluders(eye, {one}, {row}, hidden);
    EXPECT_FALSE(hidden[0]);
  }
}

namespace {

// The demo city in an offscreen frame the size of a small window, watched by a camera of ours.
class CityFrames : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    physics = std::make_unique<Physics>(*world);
    scenes = std::make_unique<SceneManager>(*world, SceneAssets(GOLDEN_HOUR_ASSETS));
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
