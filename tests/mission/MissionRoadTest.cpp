// The road of one career mission, played headless by the autopilot on the real mission scene:
// level 2 from the level map's choice to the next-level button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "mission/CutSceneMan.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "mission/HeadlessMission.h"
#include "mission/PlayerScipt.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"

using namespace gh;

using ::testing::HasSubstr;
using ::testing::Not;

TEST(MissionRoad, LevelTwoFromTheInstructionPanelToTheNextLevelButton) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2);
  run.store.set(keys::SavedLevel, 1);
  run.store.set(keys::TotalMoney, 50);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  std::vector<std::string> console;
  run.world.console().addListener([&](const std::string& line) { console.push_back(line); });

  double panelAt = -1, arrivedAt = -1, stretcherAt = -1, successAt = -1;
  int gatesAtDestination = -1;
  float dragOnArrival = -1;
  int passes = 0;
  Vec3 lastGate{0};
  while (!run.pilot->finished() && run.world.time().unscaledTime < 120) {
    run.frame();
    GameManager& gm = *GameManager::Instance;
    Manager& m = *gm.manager;
    GameObject& car = *m.Cars[0];
    const double t = run.world.time().time;
    if (panelAt < 0 && m.instructionPanels[1]->activeInHierarchy()) {
      panelAt = t;
      EXPECT_EQ(run.world.time().timeScale, 0);
    }
    if (m.checkPoint->activeInHierarchy() && m.checkPoint->transform().position() != lastGate) {
      if (t > 0.1) ++passes;
      lastGate = m.checkPoint->transform().position();
    }
    if (gatesAtDestination < 0 && gm.destinations[1]->activeInHierarchy()) gatesAtDestination = passes + 1;
    if (arrivedAt < 0 && car.getComponent<PlayerScipt>()->successCount == 2) {
      arrivedAt = t;
      dragOnArrival = car.getComponent<RigidBody>()->drag;
    }
    GameObject* stretcher = car.getComponent<PlayerScipt>()->cutS->getComponent<CutSceneMan>()->CutScene[1].get();
    if (stretcherAt < 0 && stretcher->activeInHierarchy()) stretcherAt = t;
    if (successAt < 0 && gm.SuccessPanel->activeInHierarchy()) successAt = t;
  }
  ASSERT_EQ(run.pilot->finished(), 0) << run.said.str();
  EXPECT_NEAR(panelAt, 2, 0.02);
  EXPECT_EQ(gatesAtDestination, 6);
  EXPECT_EQ(dragOnArrival, 5);
  EXPECT_NEAR(stretcherAt - arrivedAt, 2, 0.02);
  EXPECT_NEAR(successAt - arrivedAt, 8, 0.02);
  EXPECT_EQ(run.store.get(keys::TotalMoney), 350);
  EXPECT_EQ(run.store.get(keys::SavedLevel), 2);
  EXPECT_THAT(run.said.str(), HasSubstr("gate 6 at"));
  EXPECT_THAT(run.said.str(), ::testing::EndsWith(" s\n"));
  EXPECT_THAT(run.said.str(), HasSubstr("success at"));

  // The next-level button asks for the level map.
  ASSERT_TRUE(Button::pressAt(run.world, "Screens/SuccessPanel/Card/NextLevel"));
  run.frame();
  EXPECT_THAT(console, ::testing::Contains(HasSubstr("LevelSelector")));
}

TEST(MissionRoad, TheAutopilotCompletesLevelThreeWithEveryVehicle) {
  for (int vehicle = 0; vehicle < 5; ++vehicle) {
    SCOPED_TRACE("vehicle " + std::to_string(vehicle));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 3, vehicle);
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    EXPECT_EQ(run.playToEnd(), 0) << run.said.str();
    EXPECT_EQ(run.store.get(keys::SavedLevel), 3);
  }
}

// The other levels' districts are still markers on flat ground, but their missions run whole:
// the opening cutscene, the walk to the vehicle, every route, pick-up, turn and hand-off.
TEST(MissionRoad, TheMissionsOfLevelsFourToTenRunFromTheirOpeningToTheirSuccess) {
  const std::pair<int, int> gatesByLevel[] = {{4, 7}, {5, 6}, {6, 11}, {7, 5}, {8, 12}, {9, 9}, {10, 10}};
  for (const auto& [level, gates] : gatesByLevel) {
    SCOPED_TRACE("level " + std::to_string(level));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, level);
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    EXPECT_EQ(run.playToEnd(), 0) << run.said.str();
    const std::string said = run.said.str();
    EXPECT_THAT(said, HasSubstr("on foot at"));
    EXPECT_THAT(said, HasSubstr("gate " + std::to_string(gates) + " at"));
    EXPECT_THAT(said, Not(HasSubstr("gate " + std::to_string(gates + 1) + " at")));
    EXPECT_EQ(run.store.get(keys::SavedLevel), level);
  }
}
