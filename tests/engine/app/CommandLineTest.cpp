// The executable's options are a contract for tools and outside checks; these run the real
// program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

using ::testing::HasSubstr;

using gh::test::ProgramRun;

namespace {
ProgramRun run(const std::string& args) { return gh::test::runProgram(args); }
}  // namespace

TEST(CommandLine, BadOptionsExitWithStatusTwoAndSayWhy) {
  // Each pair is the options to run with and a part of the message they must bring. The two bad
  // values for --seconds differ in kind: one is not a number, the other is below zero.
  const std::pair<const char*, const char*> cases[] = {
      {"--frobnicate", "unknown option '--frobnicate'"},
      {"--scene", "--scene needs a scene name"},
      {"--seconds soon", "--seconds needs a number of seconds, not 'soon'"},
      {"--seconds -1", "--seconds needs a number"},
      {"--trace", "--trace needs a file name"},
      {"--data-dir", "--data-dir needs a folder"},
      {"--profile-frames 2147483647", "--profile-frames takes at most 1000000 frames, not '2147483647'"},
  };
  for (const auto& [args, message] : cases) {
    const ProgramRun r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    // One line that says what is wrong, and where to read more: not the whole list.
    const std::string first = r.out.substr(0, r.out.find('\n') + 1);
    // If the program printed no line break, find gives npos and adding 1 wraps to 0. first is then
    // empty and this check fails, so output without a full line cannot pass.
    EXPECT_THAT(first, ::testing::StartsWith("golden-hour: ")) << args;
    EXPECT_THAT(first, HasSubstr(message)) << args;
    // An exact comparison with all that follows the first line, so that extra output also fails.
    EXPECT_EQ(r.out.substr(first.size()), "Try 'golden-hour --help' for more information.\n") << args;
  }
  const ProgramRun version = run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_THAT(version.out, ::testing::MatchesRegex("golden-hour [0-9]+\\.[0-9]+\\.[0-9]+\n"));
  const ProgramRun help = run("--help");
  EXPECT_EQ(help.status, 0);
  // Only the presence of each option is checked, which leaves the help's wording and order free to
  // change.
  for (const char* option : {"--headless", "--scene", "--seconds", "--data-dir", "--print-store", "--trace", "--check-scenes"})
    EXPECT_THAT(help.out, HasSubstr(option));
}

TEST(CommandLine, HeadlessDemoRunWritesATraceAndStopsOnTime) {
  gh::test::TempDir dir;
  const auto trace = dir.path() / "t.jsonl";
  const ProgramRun r = run("--headless --scene Demo --seconds 5 --data-dir " + (dir.path() / "data").string() + " --trace " +
                    trace.string());
  ASSERT_EQ(r.status, 0) << r.out;
  std::ifstream in(trace);
  std::string line;
  std::set<std::string> kinds;
  double lastT = 0;
  uint64_t lastFrame = 0;
  // Each line of the trace is a JSON object of its own. kinds gathers what happened at any time,
  // while lastT and lastFrame are overwritten and end up holding the last event's values. at()
  // throws when a field is missing, which fails the test.
  while (std::getline(in, line)) {
    const auto j = nlohmann::json::parse(line);
    kinds.insert(j.at("kind").get<std::string>());
    lastT = j.at("t").get<double>();
    lastFrame = j.at("frame").get<uint64_t>();
  }
  for (const char* kind : {"scene-load", "invoke", "activate", "deactivate", "time-scale", "routine", "console"})
    EXPECT_TRUE(kinds.count(kind)) << kind;
  // 5 s at 60 frames a second are 300 frames, so the last event must fall on the final frame: the
  // run neither stops early nor runs over.
  EXPECT_NEAR(lastT, 5.0, 0.02);
  EXPECT_EQ(lastFrame, 300u);
}

TEST(CommandLine, PrintStoreListsSortedKeysFromTheDataDir) {
  gh::test::TempDir dir;
  // The keys are written out of order here, so the sorted output below cannot come from the file's
  // own order.
  dir.write("progress.json", R"({"TotalMoney": 300, "Level": 2, "SavedLevel": 2})");
  const ProgramRun r = run("--print-store --data-dir " + dir.path().string());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Level 2\nSavedLevel 2\nTotalMoney 300\n");
}

TEST(CommandLine, PrintStoreOnlyLooks) {
  gh::test::TempDir dir;
  const auto data = dir.path() / "data";
  // The folder does not exist yet. Printing an empty store counts as success and must not create
  // the folder.
  const ProgramRun missing = run("--print-store --data-dir " + data.string());
  EXPECT_EQ(missing.status, 0);
  EXPECT_EQ(missing.out, "");
  EXPECT_FALSE(std::filesystem::exists(data));

  // 1e999 is valid JSON text but too large for a double, so the store cannot be read. The program
  // must then fail with status 1, name the file and leave it in place.
  dir.write("data/progress.json", "{\"TotalMoney\": 1e999}");
  const ProgramRun damaged = run("--print-store --data-dir " + data.string());
  EXPECT_EQ(damaged.status, 1);
  EXPECT_THAT(damaged.out, HasSubstr((data / "progress.json").string()));
  EXPECT_THAT(damaged.out, HasSubstr("left it as it is"));
  // Counts the entries in the folder: still the one file, with no backup or fresh store beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), {}), 1) << "nothing moved aside";
}

TEST(CommandLine, AnOutputFileThatCannotBeWrittenInFullFailsTheRun) {
  // /dev/full takes the file's opening but refuses every byte, as a full disk does.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  gh::test::TempDir dir;
  const std::string data = " --data-dir " + (dir.path() / "data").string();
  // The first two cases fail while writing, after the file was opened; the third fails earlier,
  // when the file is created in a folder that is not there. A run that went well otherwise must
  // still end with status 1.
  const std::pair<std::string, const char*> cases[] = {
      {"--headless --scene Demo --seconds 1 --trace /dev/full", "the trace is incomplete: writing /dev/full: No space left on device"},
      {"--headless --scene Demo --screenshot /dev/full --size 32x32",
       "cannot write the screenshot: writing /dev/full: No space left on device"},
      {"--headless --scene Demo --seconds 1 --trace " + (dir.path() / "no-such-folder" / "t.jsonl").string(),
       "cannot write the trace: creating"},
  };
  for (const auto& [args, message] : cases) {
    const ProgramRun r = run(args + data);
    EXPECT_EQ(r.status, 1) << args << "\n" << r.out;
    EXPECT_THAT(r.out, HasSubstr(message)) << args;
  }
}

TEST(CommandLine, CheckScenesPassesOnTheGamesAssets) {
  // Run without a data folder or a scene name: it looks at the scenes that come with the game and
  // reports the good ones by name.
  const ProgramRun r = run("--check-scenes");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("ok Demo"));
}

TEST(CommandLine, AMissingSceneIsAFailureNotACrash) {
  gh::test::TempDir dir;
  const ProgramRun r = run("--headless --scene NoSuchScene --seconds 1 --data-dir " + dir.path().string());
  // Status 1 and not 2: the options themselves are well formed, and it is the run that fails.
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, HasSubstr("no scene 'NoSuchScene'"));
}
