// Every hand-off as a player sees and hears it: the autopilot plays the level to its hospital
// door, and once the fade has cleared the doctors stand big enough to read (about a fifth of the
// picture high, on a wide screen and on a phone held upright), in a light that falls on the side
// the camera sees, with a line that says what it shows and no guidance over the picture, and the
// scene has made its sound.
#include <gtest/gtest.h>

#include <string>

#include "GameComponents.h"
#include "mission/HeadlessMission.h"
#include "engine/render/Camera.h"
#include "engine/render/Minimap.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sun.h"
#include "engine/ui/ScreenNotice.h"
#include "engine/ui/Text.h"

using namespace gh;

namespace {

struct HandOffCase {
  int level;
  const char* group;   // the hand-off's group in the level
  const char* walker;  // the doctor, within the group
};

// The share of the picture's height that a figure of 1.8 m standing at feet takes in the camera.
float heightShare(const Camera& camera, Vec3 feet, float aspect) {
  const Mat4 viewProjection = camera.projection(aspect) * camera.view();
  auto screenY = [&](Vec3 p) {
    const Vec4 clip = viewProjection * Vec4(p, 1);
    return clip.y / clip.w;
  };
  return (screenY(feet + Vec3(0, 1.8f, 0)) - screenY(feet)) / 2;
}

}  // namespace

TEST(HandOffShots, EveryHandOffShowsItsDoctorsAFifthOfThePictureHighAndIsHeard) {
  const HandOffCase cases[] = {
      {2, "StretcherHandOff", "Doctor2"}, {3, "HospitalCarry", "Doctor3"}, {4, "HandOff", "Doctor"},
      {5, "HandOff", "Doctor"},           {6, "HandOff", "Doctor"},        {7, "HandOff", "Doctor"},
      {8, "HandOff", "Doctor"},           {9, "HandOff", "Doctor"},        {10, "HandOff", "Doctor"},
  };
  for (const HandOffCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, c.level);
    RenderWorld cameras(run.world);
    const std::string group = "Levels/Level" + std::to_string(c.level) + "/" + c.group;
    bool heard = false;
    run.world.trace().addListener([&](const TraceEvent& e) {
      heard = heard || (e.kind == "sound" && e.path == group && e.detail == "handoff");
    });
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    while (run.said.str().find("hand-off") == std::string::npos && run.world.time().unscaledTime < 200) run.frame();
    ASSERT_NE(run.said.str().find("hand-off"), std::string::npos) << run.said.str();
    for (int f = 0; f < 60 * 3.4; ++f) run.frame();  // the fade that hides the cut has cleared

    EXPECT_TRUE(heard) << "the hand-off's own sound";
    const Camera* shot = cameras.activeCamera();
    ASSERT_NE(shot, nullptr);
    const GameObject* walker = run.world.activeScene().findPath(group + "/" + c.walker);
    ASSERT_NE(walker, nullptr);
    const Vec3 feet = walker->transform().position();
    EXPECT_GT(heightShare(*shot, feet, 16.0f / 9), 0.18f) << "at 1280x720, from " << shot->gameObject().path();
    EXPECT_GT(heightShare(*shot, feet, 540.0f / 1200), 0.16f) << "at 540x1200";
    EXPECT_LT(heightShare(*shot, feet, 16.0f / 9), 0.4f) << "the group is seen whole";
    // In front of the camera, not behind it or inside the near plane.
    EXPECT_GT(glm::dot(feet - shot->transform().position(), shot->transform().forward()), 2.0f);
    // Hospital doors open away from the afternoon sun: the shot brings a light of its own.
    ASSERT_FALSE(cameras.suns.items().empty());
    const Lighting light = cameras.suns.items().back()->lighting();
    EXPECT_GT(glm::dot(shot->transform().forward(), light.sunDirection), 0.5f) << "lit from the camera's side";
    // A line says what the still picture shows.
    const GameObject* notice = run.world.persistentScene().findPath(ScreenNotice::kPath);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeInHierarchy());
    EXPECT_FALSE(notice->findChild("Line")->getComponent<Text>()->text.empty());
    for (const char* hud : {"GuideCanvas/Guide", "Screens/InstructionBtn"})
      EXPECT_FALSE(run.world.activeScene().findPath(hud)->activeInHierarchy()) << hud << " over the picture";
    EXPECT_FALSE(run.world.activeScene().findPath("MiniMap")->getComponent<MiniMap>()->enabled());
  }
}
