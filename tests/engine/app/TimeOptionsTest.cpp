// Every time option is a number of frames the run steps through: each has a bound, and every run
// that waits (for presses, for a player) ends at --seconds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Options.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace gh {
namespace {

using ::testing::HasSubstr;

TEST(TimeOptions, EachIsTakenUpToItsBoundAndRefusedPastIt) {
  struct Case {
    std::vector<std::string> args;
    const char* refusal;  // empty: taken
  };
  const Case cases[] = {
      {{"--seconds", "86400"}, ""},
      {{"--seconds", "86400.5"}, "--seconds takes at most 86400 (a day), not '86400.5'"},
      {{"--seconds", "1e308"}, "--seconds takes at most 86400"},
      {{"--at", "3600", "--screenshot", "x.png"}, ""},
      {{"--at", "3600.01", "--screenshot", "x.png"}, "--at takes at most 3600 (an hour), not '3600.01'"},
      {{"--at", "1e9"}, "--at takes at most 3600"},
      {{"--at", "10", "--seconds", "9", "--screenshot", "x.png"}, "--at goes past --seconds, where the run ends"},
      {{"--at", "9", "--seconds", "9", "--screenshot", "x.png"}, ""},
  };
  for (const Case& c : cases) {
    const auto parsed = parseOptions(c.args);
    const std::string* refused = std::get_if<std::string>(&parsed);
    if (*c.refusal)
      EXPECT_THAT(refused ? *refused : "taken", HasSubstr(c.refusal)) << c.args[1];
    else
      EXPECT_EQ(refused, nullptr) << c.args[1] << ": " << *refused;
  }
}

// Pressing buttons used to switch --seconds off: a headless run with --press never ended.
TEST(TimeOptions, ARunThatPressesButtonsEndsAtSeconds) {
  test::TempDir dir;
  const auto trace = dir.path() / "t.jsonl";
  const test::ProgramRun r = test::runProgram("--headless --seconds 3 --press MainCanvas/Panel/NoSuchButton --data-dir " +
                                              test::shellQuoted(dir.path().string()) + " --trace " + test::shellQuoted(trace.string()));
  EXPECT_EQ(r.status, 0) << r.out;
  std::ifstream in(trace);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  EXPECT_THAT(last, HasSubstr(R"({"t":3.0,"frame":180,"kind":"quit")"));
}

}  // namespace
}  // namespace gh
