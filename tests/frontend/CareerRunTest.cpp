// golden-hour --headless --autoplay without a level: the career and free play from the first
// scene, through the menus, as the README tells people to run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using gh::test::ProgramRun;
using gh::test::runProgram;

namespace {
ProgramRun run(const std::string& args, const gh::test::TempDir& data) {
  return runProgram("--headless " + args + " --data-dir " + data.path().string(), "2>/dev/null");
}
}  // namespace

TEST(CareerRun, PlaysTwoLevelsFromTheFirstSceneThenBuysAndDrivesAVehicleInFreePlay) {
  gh::test::TempDir data;
  data.write("progress.json", "{\"SavedLevel\": 1}\n");  // level 1's district is still to come
  const ProgramRun career = run("--autoplay --levels 2", data);
  EXPECT_EQ(career.status, 0) << career.out;
  EXPECT_THAT(career.out, MatchesRegex("level 2: success at [0-9.]+ s, coins 300, time 0:[0-9.]+, Silver medal\n"
                                       "level 3: success at [0-9.]+ s, coins 600, time 0:[0-9.]+, Silver medal\n"
                                       "career done\n"
                                       "store TotalMoney 600 SavedLevel 3\n"));

  const ProgramRun unlock = run("--autoplay --free-play --vehicle 1", data);
  EXPECT_EQ(unlock.status, 0) << unlock.out;
  EXPECT_THAT(unlock.out, HasSubstr("vehicle 1 unlock pressed\nfree play with vehicle 1\nlevel 3: success"));
  EXPECT_THAT(unlock.out, EndsWith("store TotalMoney 300 SavedLevel 3\n")) << "600 spent, 300 earned";

  const ProgramRun tooDear = run("--autoplay --free-play --vehicle 4", data);
  EXPECT_EQ(tooDear.status, 1);
  EXPECT_THAT(tooDear.out, HasSubstr("vehicle 4 costs more than the 300 coins saved: it cannot be afforded"));
}
