// A mission's time, medal and record, played by the autopilot on the real mission scene: the clock
// starts when the instruction panel closes, stands still while the game is paused, and the success
// panel tells the time, the medal and what the run did to the level's record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "GameComponents.h"
#include "levels/LevelMedals.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "mission/SuccessSummary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace gh;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace {

struct TimedRun {
  double seconds = 0;          // what the summary timed
  double playedSeconds = 0;    // the unscaled time from the panel's closing to the success, less the pause
  std::string medal, record;   // the panel's lines
};

// Level 2 by the autopilot, paused for pauseSeconds of real time a while after the start.
TimedRun playLevelTwo(HeadlessMission& run, double pauseSeconds) {
  run.store.set(keys::SavedLevel, 1);
  EXPECT_TRUE(run.load());
  run.startAutopilot();
  double closedAt = -1, successAt = -1;
  bool panelSeen = false, paused = false;
  while (!run.pilot->finished() && run.world.time().unscaledTime < 200) {
    run.frame();
    GameManager& gm = *GameManager::Instance;
    const bool panelOpen = gm.manager->instructionPanels[1]->activeInHierarchy();
    if (panelOpen) panelSeen = true;
    if (panelSeen && !panelOpen && closedAt < 0) closedAt = run.world.time().unscaledTime;
    if (!paused && closedAt >= 0 && run.world.time().unscaledTime > closedAt + 10) {
      paused = true;
      EXPECT_TRUE(Button::pressAt(run.world, "VehicleCanvas/Pause"));
      for (int i = 0; i < int(std::lround(pauseSeconds * 60)); ++i) run.world.frame(1.0 / 60.0);
      EXPECT_TRUE(Button::pressAt(run.world, "Screens/PausePanel/Card/Resume"));
    }
    if (successAt < 0 && gm.SuccessPanel->activeInHierarchy()) successAt = run.world.time().unscaledTime;
  }
  EXPECT_EQ(run.pilot->finished(), 0) << run.said.str();
  auto shown = [&](const char* line) {
    return run.world.activeScene().findPath(std::string("Screens/SuccessPanel/Card/") + line)->getComponent<Text>()->text;
  };
  const auto& summary = GameManager::Instance->getComponent<SuccessSummary>()->run();
  EXPECT_TRUE(summary.has_value());
  return {summary ? summary->seconds : -1, successAt - closedAt - pauseSeconds, shown("Medal"), shown("Record")};
}

}  // namespace

TEST(BestTime, APausedRunIsTimedFromTheInstructionPanelAndBeatsASlowRecord) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2);
  run.store.set(keys::bestTimeKey(2), 600000);  // ten minutes, with bronze
  run.store.set(keys::medalKey(2), 1);
  const TimedRun timed = playLevelTwo(run, 3);
  // The press that closes the panel and the frame the success opens in are each a frame apart.
  EXPECT_NEAR(timed.seconds, timed.playedSeconds, 2.5 / 60) << "the pause does not count";
  const int ms = int(std::lround(timed.seconds * 1000));
  EXPECT_EQ(run.store.get(keys::bestTimeKey(2)), ms);
  const auto* medals = run.world.activeScene().findPath("Levels/Level2")->getComponent<LevelMedals>();
  ASSERT_NE(medals, nullptr);
  EXPECT_EQ(run.store.get(keys::medalKey(2)), int(medals->medalFor(timed.seconds)));
  EXPECT_EQ(medals->medalFor(timed.seconds), Medal::Silver) << "the autopilot's line earns silver, not gold";
  EXPECT_EQ(timed.medal, "Silver medal: gold within " + clockText(medals->gold)) << "and what gold wants";
  EXPECT_THAT(timed.record, MatchesRegex("New best!  [0-9]+\\.[0-9] s faster"));
  EXPECT_THAT(run.said.str(), HasSubstr("mission time "));
  EXPECT_THAT(run.said.str(), HasSubstr(" s, Silver medal, new best\n"));
}

TEST(BestTime, ASlowerRunLeavesTheRecordAsItWas) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2);
  run.store.set(keys::bestTimeKey(2), 20500);
  run.store.set(keys::medalKey(2), 3);
  const TimedRun timed = playLevelTwo(run, 0);
  EXPECT_GT(timed.seconds, 20.5);
  EXPECT_EQ(run.store.get(keys::bestTimeKey(2)), 20500);
  EXPECT_EQ(run.store.get(keys::medalKey(2)), 3);
  EXPECT_EQ(timed.record, "Best  0:20.5");
}
