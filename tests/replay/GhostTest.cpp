// The ghost of a level's best run, played through the real mission scene by the autopilot: a run
// that sets the record is kept beside the progress as a replay that plays back exactly; the next
// attempt shows it at exactly the poses recorded (the ambulance's, and the walker's on foot),
// with a split at each gate; a slower run keeps the old best, the settings screen switches the
// ghost off and on, and a damaged best-run file is passed over with a line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "replay/Ghost.h"
#include "replay/ReplayFile.h"
#include "engine/prefs/PlayerSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendWorld.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

using namespace gh;

namespace {

const Ghost& ghostOfTheMission() { return *GameManager::Instance->getComponent<Ghost>(); }

// A best-run file of level 2 that stands still at the origin for fifty seconds.
std::string standingGhost() {
  replay::Replay r;
  r.header.gameVersion = GOLDEN_HOUR_VERSION;
  r.header.level = 2;
  r.ghost.gates = {1};
  for (int i = 0; i < 200; ++i) r.ghost.poses.push_back({i * 0.25, false, Vec3(0), Quat(1, 0, 0, 0)});
  return replay::write(r);
}

// The lines the mission says, as they come.
std::shared_ptr<std::vector<std::string>> consoleLines(HeadlessMission& run) {
  auto lines = std::make_shared<std::vector<std::string>>();
  run.world.trace().addListener([lines](const TraceEvent& e) {
    if (e.kind == "console") lines->push_back(e.detail);
  });
  return lines;
}

}  // namespace

TEST(Ghost, TheBestRunIsAReplayAndDrivesBesideTheNextAttemptAtItsRecordedPoses) {
  struct Case {
    int level, gates;
    bool onFoot;  // the run has a walk
  };
  for (const Case c : {Case{2, 6, false}, Case{1, 0, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    test::TempDir data;
    const auto file = data.path() / "ghosts" / ("level" + std::to_string(c.level) + ".replay");
    {
      // The fastest vehicle sets the record, and its run becomes the ghost.
      HeadlessMission first(gameContent(), GOLDEN_HOUR_ASSETS, c.level, 4, data.path());
      ASSERT_TRUE(first.load());
      first.startAutopilot();
      ASSERT_EQ(first.playToEnd(), 0) << first.said.str();
    }
    const std::string kept = test::ScratchFolder::read(file);
    auto read = replay::read(kept, file.string(), GOLDEN_HOUR_VERSION);
    ASSERT_TRUE(std::holds_alternative<replay::Replay>(read)) << std::get<std::string>(read);
    const GhostRun best = std::get<replay::Replay>(read).ghost;
    EXPECT_GE(best.gates.size(), size_t(c.gates));
    ASSERT_GT(best.poses.size(), 100u);
    EXPECT_EQ(std::any_of(best.poses.begin(), best.poses.end(), [](const GhostPose& p) { return p.onFoot; }), c.onFoot);

    // The best run is a replay like any: it plays back to the same state to its last second.
    const test::ProgramRun replayed = test::runProgram("--headless --replay " + file.string(), "2>&1");
    EXPECT_EQ(replayed.status, 0) << replayed.out;
    EXPECT_THAT(replayed.out, ::testing::HasSubstr("replay matches")) << replayed.out;

    HeadlessMission again(gameContent(), GOLDEN_HOUR_ASSETS, c.level, 0, data.path());
    ASSERT_TRUE(again.load());
    again.startAutopilot();
    int posesSeen = 0, walksSeen = 0;
    std::vector<std::string> splits;
    while (!again.pilot->finished() && again.world.time().unscaledTime < 120) {
      again.frame();
      GameManager& gm = *GameManager::Instance;
      const Ghost& ghost = ghostOfTheMission();
      const GameObject& split = *ghost.splitText;
      if (ghost.current().gates.size() > splits.size())
        splits.push_back(split.activeInHierarchy() ? split.getComponent<Text>()->text : "(none shown)");
      const auto started = gm.manager->playStartedAt();
      if (!started) continue;
      // Where a pose was kept, the ghost of the one who moved stands exactly there, and the other is gone.
      const double t = again.world.time().time - *started;
      for (const GhostPose& p : best.poses)
        if (std::abs(p.t - t) < 1e-6) {
          const GameObject& shown = p.onFoot ? *ghost.walker : *ghost.body;
          const GameObject& hidden = p.onFoot ? *ghost.body : *ghost.walker;
          if (!shown.activeInHierarchy()) continue;  // the first frame of play may come before the ghost's
          EXPECT_FALSE(hidden.activeInHierarchy()) << "at " << t << " s";
          ++posesSeen;
          walksSeen += p.onFoot;
          EXPECT_LT(glm::length(shown.transform().position() - p.position), 1e-4f) << "at " << t << " s";
          EXPECT_GT(std::abs(glm::dot(shown.transform().rotation(), p.rotation)), 0.99999f) << "at " << t << " s";
        }
    }
    ASSERT_EQ(again.pilot->finished(), 0) << again.said.str();
    EXPECT_GT(posesSeen, 100);
    EXPECT_EQ(walksSeen > 0, c.onFoot);
    EXPECT_EQ(splits.size(), best.gates.size()) << "a split at each gate";
    for (const std::string& s : splits) EXPECT_THAT(s, ::testing::MatchesRegex("[+-][0-9]+\\.[0-9] s"));
    EXPECT_EQ(test::ScratchFolder::read(file), kept) << "the slower run leaves the best run";
  }
}

// The Ghost row of the settings, over the pause panel: off, the ghost is gone when play goes on,
// and on again it is back, in the same run.
TEST(Ghost, TheSettingsRowSwitchesItInTheRunningMission) {
  test::TempDir data;
  data.write("ghosts/level2.replay", standingGhost());
  PlayerSettings settings;  // in memory
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2, 0, data.path());
  run.world.setService<PlayerSettings>(&settings);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  const auto shown = [&] { return ghostOfTheMission().body->activeInHierarchy(); };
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

// A best-run file that is not a whole replay of this level (cut short, damaged, another level's)
// is passed over with a line naming why; the mission plays on without a ghost.
TEST(Ghost, ADamagedBestRunIsPassedOverWithALine) {
  const std::string good = standingGhost();
  struct Case {
    std::string text;
    const char* said;
  };
  const Case cases[] = {
      {good.substr(0, good.size() - 4), "is cut short"},
      {std::string("\0\0\0\0", 4), "is not a Golden Hour replay"},
      {std::regex_replace(good, std::regex("pose 0.25 "), "pose 0 "), "a pose needs a time after the last pose's"},
      {std::regex_replace(good, std::regex("level 2"), "level 3"), "is another level's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    test::TempDir data;
    data.write("ghosts/level2.replay", c.text);
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2, 0, data.path());
    const auto lines = consoleLines(run);
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    bool seen = false;
    for (int i = 0; i < 60 * 15; ++i) {
      run.frame();
      seen = seen || ghostOfTheMission().body->activeInHierarchy();
    }
    EXPECT_FALSE(seen);
    EXPECT_FALSE(ghostOfTheMission().best().has_value());
    EXPECT_THAT(*lines, ::testing::Contains(::testing::AllOf(::testing::HasSubstr("plays without a ghost"),
                                                             ::testing::HasSubstr(c.said))));
  }
}

TEST(Ghost, ItsPosesAreFollowedBetweenKeptOnesAndNotAcrossAGapOrFromTheWheelToTheWalk) {
  GhostRun kept;
  kept.poses = {{0, false, Vec3(0), Quat(1, 0, 0, 0)},
                {0.1, false, Vec3(2, 0, 4), Quat(1, 0, 0, 0)},
                {5, false, Vec3(2, 0, 4), Quat(1, 0, 0, 0)},
                {5.1, true, Vec3(3, 0, 4), Quat(1, 0, 0, 0)},
                {5.2, true, Vec3(5, 0, 4), Quat(1, 0, 0, 0)}};
  EXPECT_EQ(kept.poseAt(0.05)->position, Vec3(1, 0, 2)) << "between two kept poses";
  EXPECT_FALSE(kept.poseAt(1).has_value()) << "no ghost in a gap (a cut scene)";
  EXPECT_FALSE(kept.poseAt(5.05).has_value()) << "none between getting out and the first step";
  EXPECT_TRUE(kept.poseAt(5.15)->onFoot);
  EXPECT_FALSE(kept.poseAt(5.5).has_value()) << "past the end of the best run the ghost is gone";
}

TEST(Ghost, AResetOfTheProgressForgetsEveryBestRun) {
  test::TempDir data;
  data.write("ghosts/level2.replay", standingGhost());
  data.write("ghosts/level5.replay", standingGhost());
  test::FrontendWorld m;
  PrefsStore disk(data.path());
  m.world.setService<PrefsStore>(&disk);
  ASSERT_TRUE(m.load("Splash"));
  m.run(0.5);
  m.press("LoadingCanvas/Skip");
  m.run(3.1);
  m.press("MainCanvas/Panel/Reset");
  m.press("Popups/ResetPopup/Card/Yes");
  EXPECT_FALSE(std::filesystem::exists(data.path() / "ghosts"));
  EXPECT_EQ(clearBestRuns({}), std::nullopt) << "a store in memory keeps none";
}

// Keeping a new best run goes through a temporary file: when it cannot be written, the old best
// run is still there, whole, and the player is told.
TEST(Ghost, ABestRunThatCannotBeWrittenLeavesTheOldOneWhole) {
  test::TempDir data;
  const std::string old = standingGhost();
  data.write("ghosts/level2.replay", old);
  std::filesystem::create_directories(data.path() / "ghosts" / "level2.replay.tmp");  // in the way
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2, 0, data.path());
  const auto lines = consoleLines(run);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  ASSERT_EQ(run.playToEnd(), 0) << run.said.str();
  EXPECT_EQ(test::ScratchFolder::read(data.path() / "ghosts" / "level2.replay"), old);
  EXPECT_THAT(*lines, ::testing::Contains(::testing::HasSubstr("the best run cannot be kept")));
}
