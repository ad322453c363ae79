// Progress values that no play can make, from a file edited by hand or written by a faulty build:
// each is read as the nearest value its key can hold, said once on the console, and the game
// plays on as with that value. Before, a SavedLevel of 2147483647 overflowed the level map's lock
// test and locked every level, and -5 locked level 1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace gh::test {
namespace {

using ::testing::HasSubstr;

TEST(ProgressRanges, AValueOutsideItsKeysRangeIsReadAsTheNearestEndAndSaidOnce) {
  struct Case {
    const char* stored;
    const char* run;       // what the player does
    const char* console;   // the one line that says so
    const char* outcome;   // in the trace or the saved progress afterwards
  };
  const Case cases[] = {
      {R"({"SavedLevel": 2147483647})", "--scene LevelSelector --press MapCanvas/Levels/Level10 --seconds 2",
       R"(progress key \"SavedLevel\" holds 2147483647, outside 0 to 10; it is read as 10)", R"("scene-load","detail":"Loading")"},
      {R"({"SavedLevel": -5})", "--scene LevelSelector --press MapCanvas/Levels/Level1 --seconds 2",
       R"(progress key \"SavedLevel\" holds -5, outside 0 to 10; it is read as 0)", R"("scene-load","detail":"Loading")"},
      {R"({"TotalMoney": -1000})", "--play-level 2 --autoplay",
       R"(progress key \"TotalMoney\" holds -1000, outside 0 to 2147483647; it is read as 0)", "TotalMoney 300"},
      {R"({"Level": 2, "ActivePlayer": 99})", "--scene MainScene --seconds 1",
       R"(progress key \"ActivePlayer\" holds 99, outside 0 to 4; it is read as 4)", R"("activate","path":"Levels/Level2")"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::ofstream(dir.path() / "progress.json") << c.stored;
    const std::string trace = (dir.path() / "trace.jsonl").string();
    const ProgramRun run = runProgram("--headless " + std::string(c.run) + " --data-dir " + shellQuoted(dir.path().string()) +
                                      " --trace " + shellQuoted(trace));
    EXPECT_EQ(run.status, 0) << c.stored << "\n" << run.out;
    std::ifstream in(trace);
    const std::string events((std::istreambuf_iterator<char>(in)), {});
    const std::string saved = runProgram("--print-store --data-dir " + shellQuoted(dir.path().string())).out;
    EXPECT_THAT(events + saved, HasSubstr(c.outcome)) << c.stored;
    const std::string line = std::string(R"("kind":"console","detail":")") + c.console;
    EXPECT_THAT(events, HasSubstr(line)) << c.stored;
    EXPECT_EQ(events.find(line), events.rfind(line)) << "said once: " << c.stored;
  }
}

}  // namespace
}  // namespace gh::test
