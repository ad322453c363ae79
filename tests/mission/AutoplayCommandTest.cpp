// golden-hour --headless --play-level N --autoplay: the program plays the level by itself and says
// how it went, as the README tells people and CI to run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using gh::test::ProgramRun;
using gh::test::runProgram;

namespace {

// Only the autopilot's lines: the console's go to standard error.
ProgramRun play(const std::string& args) { return runProgram(args, "2>/dev/null"); }

std::string lastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);  // from the start when there is one line
}

}  // namespace

TEST(Autoplay, PlaysLevelsTwoAndThreeToTheirSuccessAndRecordsThem) {
  for (int level : {2, 3}) {
    gh::test::TempDir data;
    const std::string dir = " --data-dir " + data.path().string();
    const ProgramRun p = play("--headless --play-level " + std::to_string(level) + " --autoplay" + dir);
    EXPECT_EQ(p.status, 0) << p.out;
    EXPECT_THAT(lastLine(p.out), MatchesRegex("success at [0-9]+\\.[0-9][0-9] s")) << p.out;
    for (int gate = 1; gate <= 6; ++gate) EXPECT_THAT(p.out, HasSubstr("gate " + std::to_string(gate) + " at "));
    const ProgramRun store = play("--print-store" + dir);
    EXPECT_THAT(store.out, HasSubstr("SavedLevel " + std::to_string(level)));
    EXPECT_THAT(store.out, HasSubstr("TotalMoney 300"));
  }
}

TEST(Autoplay, ATimeLimitThatIsTooShortEndsInFailure) {
  gh::test::TempDir data;
  const ProgramRun p = play("--headless --play-level 2 --vehicle 1 --autoplay --seconds 10 --data-dir " + data.path().string());
  EXPECT_EQ(p.status, 1);
  EXPECT_THAT(p.out, HasSubstr("level 2 with vehicle 1 started"));
  EXPECT_THAT(lastLine(p.out), MatchesRegex("fail \\(time limit\\) at [0-9.]+ s"));
}
