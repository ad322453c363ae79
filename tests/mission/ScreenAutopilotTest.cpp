// The autopilot that sees only the screen (--autoplay hud): steering by the guide arrow and the
// distance readout alone, it finishes every level with every vehicle. If it cannot, a player
// reading the same screen would be lost too: the level or the guidance needs mending.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "mission/HeadlessMission.h"

using namespace gh;

// One level a case, every vehicle in it, so that the levels run side by side.
class ScreenAutopilot : public ::testing::TestWithParam<int> {};

TEST_P(ScreenAutopilot, FinishesTheLevelWithEveryVehicleByTheScreenAlone) {
  const int level = GetParam();
  for (int vehicle = 0; vehicle < 5; ++vehicle) {
    SCOPED_TRACE("level " + std::to_string(level) + ", vehicle " + std::to_string(vehicle));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, level, vehicle);
    ASSERT_TRUE(run.load());
    run.startAutopilot(nullptr, Autopilot::Sight::Screen);
    EXPECT_EQ(run.playToEnd(), 0) << run.said.str();
    EXPECT_EQ(run.store.get(keys::SavedLevel), level);
    EXPECT_THAT(run.said.str(), ::testing::Not(::testing::HasSubstr("RESET"))) << "a wall it could not back away from";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ScreenAutopilot, ::testing::Range(1, 11));
