// The ghost of a level's best run, played through the real mission scene by the autopilot: a run
// that sets the record is kept beside the progress; the next attempt shows it at exactly the
// poses recorded, with a split at each gate; a slower run keeps the old ghost, and the settings
// screen switches it off and on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/Ghost.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "engine/prefs/PlayerSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

using namespace gh;

TEST(Ghost, TheBestRunDrivesBesideTheNextAttemptAtItsRecordedPoses) {
  test::TempDir data;
  const auto file = data.path() / "ghosts" / "level2.ghost";
  {
    // The fastest vehicle sets the record, and its run becomes the ghost.
    HeadlessMission first(gameContent(), GOLDEN_HOUR_ASSETS, 2, 4, data.path());
    ASSERT_TRUE(first.load());
    first.startAutopilot();
    ASSERT_EQ(first.playToEnd(), 0) << first.said.str();
  }
  const std::string kept = test::ScratchFolder::read(file);
  const auto best = GhostRun::read(kept);
  ASSERT_TRUE(best.has_value()) << kept.substr(0, 200);
  EXPECT_EQ(best->gates.size(), 6u);
  ASSERT_GT(best->poses.size(), 100u);

  HeadlessMission again(gameContent(), GOLDEN_HOUR_ASSETS, 2, 0, data.path());
  ASSERT_TRUE(again.load());
  again.startAutopilot();
  int posesSeen = 0;
  std::vector<std::string> splits;
  while (!again.pilot->finished() && again.world.time().unscaledTime < 120) {
    again.frame();
    GameManager& gm = *GameManager::Instance;
    const Ghost& ghost = *gm.getComponent<Ghost>();
    const GameObject& body = *ghost.body;
    const GameObject& split = *ghost.splitText;
    if (ghost.current().gates.size() > splits.size())
      splits.push_back(split.activeInHierarchy() ? split.getComponent<Text>()->text : "(none shown)");
    const auto started = gm.manager->playStartedAt();
    if (!started || !body.activeInHierarchy()) continue;
    // Where a pose was kept, the ghost stands exactly there.
    const double t = again.world.time().time - *started;
    for (const GhostPose& p : best->poses)
      if (std::abs(p.t - t) < 1e-6) {
        ++posesSeen;
        EXPECT_LT(glm::length(body.transform().position() - p.position), 1e-4f) << "at " << t << " s";
        EXPECT_GT(std::abs(glm::dot(body.transform().rotation(), p.rotation)), 0.99999f) << "at " << t << " s";
      }
  }
  ASSERT_EQ(again.pilot->finished(), 0) << again.said.str();
  EXPECT_GT(posesSeen, 100);
  EXPECT_EQ(splits.size(), 6u) << "a split at each gate";
  for (const std::string& s : splits) EXPECT_THAT(s, ::testing::MatchesRegex("[+-][0-9]+\\.[0-9] s"));
  EXPECT_EQ(test::ScratchFolder::read(file), kept) << "the slower run leaves the best run's ghost";
}

// The Ghost row of the settings, over the pause panel: off, the ghost is gone when play goes on,
// and on again it is back, in the same run.
TEST(Ghost, TheSettingsRowSwitchesItInTheRunningMission) {
  test::TempDir data;
  test::TempDir settingsDir;
  std::string ghost = "golden-hour ghost 1\ngate 1\n";
  for (int i = 0; i < 200; ++i) ghost += "pose " + std::to_string(i * 0.25) + " 0 0 0 0 0 0 1\n";
  data.write("ghosts/level2.ghost", ghost);
  PlayerSettings settings(settingsDir.path());
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2, 0, data.path());
  run.world.setService<PlayerSettings>(&settings);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  const auto shown = [&] { return GameManager::Instance->getComponent<Ghost>()->body->activeInHierarchy(); };
  run.frame();
  for (int i = 0; i < 60 * 20 && !shown(); ++i) run.frame();
  ASSERT_TRUE(shown()) << "the ghost drives once play starts";
  const auto press = [&](const std::string& path) {
    EXPECT_TRUE(Button::pressAt(run.world, path)) << path;
    for (int i = 0; i < 30; ++i) run.world.frame(1.0 / 60);  // the autopilot's hands off meanwhile
  };
  for (const char* choice : {"GhostOff", "GhostOn"}) {
    SCOPED_TRACE(choice);
    press(GameManager::Instance->vehicleCam->activeInHierarchy() ? "VehicleCanvas/Pause" : "PlayerPanel/Pause");
    press("Screens/PausePanel/Card/Settings");
    press(std::string("Screens/Settings/Card/") + choice);
    press("Screens/Settings/Card/Back");
    press("Screens/PausePanel/Card/Resume");
    EXPECT_EQ(settings.get(Ghost::kOffSetting), choice == std::string("GhostOff") ? 1 : 0);
    EXPECT_EQ(shown(), choice == std::string("GhostOn"));
  }
}

TEST(Ghost, AGhostFileThatIsNotWholeIsPassedOver) {
  const char* const broken[] = {
      "",
      "golden-hour ghost 2\npose 0 0 0 0 0 0 0 1\n",
      "golden-hour ghost 1\npose 0 0 0\n",
      "golden-hour ghost 1\npose 1 0 0 0 0 0 0 1\npose 1 0 0 0 0 0 0 1\n",  // time must move on
      "golden-hour ghost 1\ngate nan\n",
      "golden-hour ghost 1\nwheel 3\n",
  };
  for (const char* text : broken) EXPECT_FALSE(GhostRun::read(text).has_value()) << text;
  const auto kept = GhostRun::read(
      "golden-hour ghost 1\npose 0 0 0 0 0 0 0 1\npose 0.1 2 0 4 0 0 0 1\npose 5 2 0 4 0 0 0 1\n");
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->poseAt(0.05)->position, Vec3(1, 0, 2)) << "between two kept poses";
  EXPECT_FALSE(kept->poseAt(1).has_value()) << "no ghost while its driver was on foot";
  EXPECT_FALSE(kept->poseAt(5.5).has_value()) << "past the end of the best run the ghost is gone";
}
