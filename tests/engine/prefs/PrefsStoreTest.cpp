/*
 * Tests a store of named integers kept in progress.json, by using it and then looking at its
 * folder from outside. Each fixture test has a folder of its own, and what the stores report
 * gathers in reports_, so a test can check that trouble is told and told just once. Many cases
 * write through one store, let it go and open another, because a store opened for writing holds
 * its folder while it lives. Others plant damaged files, block the folder or fork a child process,
 * then check what is left on disk.
 */
#include "engine/prefs/PrefsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

namespace gh {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened reads as an
// empty text.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary, so the file is flushed and closed before the next statement opens it.
// The folder must exist already.
void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Directory iteration has no set order; sorting lets the tests compare whole lists.
std::vector<std::string> listDir(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<fs::path> damagedFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("progress.json.damaged-")) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A fresh folder per test, and every line the store reports.
class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep tests that run at the same time out of each other's
    // folders.
    root_ = fs::path(::testing::TempDir()) /
            ("PrefsStore-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    // Named but not made, so that opening the store has to create it.
    dir_ = root_ / "prefs";
  }
  void TearDown() override { fs::remove_all(root_); }

  // The callback keeps a pointer to the fixture, so the store must not outlive the test. Stores
  // opened in one test add to the same reports_, which makes the counts below running totals.
  PrefsStore open(const fs::path& dir) {
    return PrefsStore(dir, [this](const std::string& line) { reports_.push_back(line); });
  }
  PrefsStore open() { return open(dir_); }
  // What the folder holds, looked at as --print-store does, without taking the folder.
  std::vector<std::pair<std::string, int>> peek(const fs::path& dir) {
    // The store is a temporary that is gone when peek returns. Read-only access lets this run
    // while another store still holds the folder.
    return PrefsStore(dir, [this](const std::string& line) { reports_.push_back(line); }, PrefsStore::Access::ReadOnly)
        .entries();
  }

  fs::path root_;
  fs::path dir_;
  std::vector<std::string> reports_;
};

TEST_F(PrefsStoreTest, ValuesSurviveIntoTheNextInstance) {
  {
    PrefsStore store = open();
    store.set("TotalMoney", 1250);
    // The two ends of int must survive the trip through JSON; the damaged cases further down go
    // one past each end.
    store.set("BestTime", INT_MIN);
    store.set("Unlocked", INT_MAX);
    store.set("Zero", 0);
    store.set("TotalMoney", 1300);
  }
  PrefsStore again = open();
  EXPECT_EQ(again.get("TotalMoney"), 1300);
  EXPECT_EQ(again.get("BestTime"), INT_MIN);
  EXPECT_EQ(again.get("Unlocked"), INT_MAX);
  EXPECT_EQ(again.get("Missing"), 0);
  // A stored 0 is a key, not an absence.
  EXPECT_THAT(again.entries(), ElementsAre(Pair("BestTime", INT_MIN), Pair("TotalMoney", 1300),
                                           Pair("Unlocked", INT_MAX), Pair("Zero", 0)));
  EXPECT_EQ(again.file(), dir_ / "progress.json");
  EXPECT_TRUE(reports_.empty());
}

TEST_F(PrefsStoreTest, FileIsSortedReadableJson) {
  PrefsStore store = open();
  store.set("b", 2);
  store.set("a", -1);
  store.set("B", 3);
  // Keys sort by byte value, so "B" (66) comes before "a" (97), whatever order they were set in.
  EXPECT_EQ(readFile(store.file()), "{\n  \"B\": 3,\n  \"a\": -1,\n  \"b\": 2\n}\n");
  EXPECT_THAT(listDir(dir_), ElementsAre("progress.json"));
}

TEST_F(PrefsStoreTest, ClearAllPersists) {
  {
    PrefsStore store = open();
    store.set("a", 1);
    store.set("b", 2);
    store.clearAll();
    EXPECT_TRUE(store.entries().empty());
  }
  PrefsStore again = open();
  EXPECT_TRUE(again.entries().empty());
  EXPECT_EQ(again.get("a"), 0);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(PrefsStoreTest, WritesNothingUntilSomethingChanges) {
  PrefsStore store = open();
  store.get("a");
  // Clearing an empty store is no change, so opening has made the folder but no file is in it yet.
  store.clearAll();
  EXPECT_TRUE(fs::is_directory(dir_));
  EXPECT_TRUE(listDir(dir_).empty());

  store.set("a", 1);
  const auto inode = [&] {
    struct stat st {};
    EXPECT_EQ(::stat(store.file().c_str(), &st), 0);
    return st.st_ino;
  };
  // Every save renames a new file into place, so an unchanged inode means no save happened.
  const auto first = inode();
  store.set("a", 1);
  EXPECT_EQ(inode(), first);
  store.set("a", 2);
  EXPECT_NE(inode(), first);
}

TEST_F(PrefsStoreTest, OddKeysRoundTripAndNeverNameFiles) {
  // The last key passes its length, 8, because a plain literal would stop at the nul. "Case" and
  // "case" must stay two keys.
  const std::vector<std::string> keys = {
      "",           "with space", "a/b",        "../../escape", "..",           ".",
      "/etc/passwd", "line\nbreak", "tab\tkey", "quote\"key",   "back\\slash",  "ünïcødé 🌅",
      "progress.json", "progress.json.tmp", "Case", "case", std::string("nul\0byte", 8),
  };
  {
    PrefsStore store = open();
    // Values start at 1, since a lost key reads as 0 and would otherwise look right for the first
    // one.
    for (size_t i = 0; i < keys.size(); ++i) store.set(keys[i], static_cast<int>(i) + 1);
  }
  PrefsStore again = open();
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(again.get(keys[i]), static_cast<int>(i) + 1) << keys[i];
  const auto entries = again.entries();
  EXPECT_EQ(entries.size(), keys.size());
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
  EXPECT_THAT(listDir(dir_), ElementsAre("progress.json"));
  EXPECT_THAT(listDir(root_), ElementsAre("prefs"));
  EXPECT_TRUE(reports_.empty());
}

TEST_F(PrefsStoreTest, KeyThatIsNotUtf8StaysInMemoryAndOthersStillSave) {
  // The byte 0xff never occurs in UTF-8, and JSON text must be UTF-8, so this key cannot be
  // written. It is set twice to show that the report comes once.
  const std::string bad = "bad\xff";
  {
    PrefsStore store = open();
    store.set(bad, 7);
    store.set(bad, 8);
    store.set("good", 1);
    EXPECT_EQ(store.get(bad), 8);
    ASSERT_EQ(reports_.size(), 1u);
  }
  PrefsStore again = open();
  EXPECT_THAT(again.entries(), ElementsAre(Pair("good", 1)));
  EXPECT_EQ(reports_.size(), 1u);
}

// A purchase sets the vehicle and the coins: the file holds the old pair until the batch ends,
// then both at once, in one save; the writes are told after it, nested batches save once.
TEST_F(PrefsStoreTest, ABatchOfChangesReachesTheDiskAsOneSave) {
  PrefsStore store = open();
  store.set("TotalMoney", 900);
  std::vector<std::string> told;
  // Set after the 900 was saved, so only the writes of the batch are told.
  store.setOnWrite([&](const std::string& key, int value) { told.push_back(key + "=" + std::to_string(value)); });
  const auto inode = [&] {
    struct stat st {};
    EXPECT_EQ(::stat(store.file().c_str(), &st), 0);
    return st.st_ino;
  };
  const auto before = inode();
  store.batch([&] {
    store.set("BoxAmbulance", 1);
    EXPECT_EQ(readFile(store.file()), "{\n  \"TotalMoney\": 900\n}\n") << "nothing saved in the batch";
    // This inner batch closes when the lambda returns, before the outer one does, so its end must
    // not count as the end of the whole change.
    PrefsStore::Batch inner(store);
    store.set("TotalMoney", store.get("TotalMoney") - 700);
    EXPECT_EQ(store.get("TotalMoney"), 200) << "the batch reads its own changes";
    EXPECT_TRUE(told.empty());
  });
  EXPECT_NE(inode(), before);
  EXPECT_EQ(readFile(store.file()), "{\n  \"BoxAmbulance\": 1,\n  \"TotalMoney\": 200\n}\n");
  EXPECT_THAT(told, ElementsAre("BoxAmbulance=1", "TotalMoney=200"));
  // A batch that changes nothing writes nothing.
  const auto after = inode();
  store.batch([&] { store.set("TotalMoney", 200); });
  EXPECT_EQ(inode(), after);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(PrefsStoreTest, DamagedFileIsMovedAsideReportedOnceAndNeverOverwritten) {
  struct Case {
    const char* what;
    std::string content;
  };
  // A file is taken whole or not at all: in the last case TotalMoney is a good 900, yet it must
  // read 0 because "z" is not an integer. 2147483648 is one past INT_MAX. 1.0 and 1e3 are whole in
  // value but written as floating-point numbers, so they are refused too. A key given twice is
  // refused because nothing says which value counts.
  const std::vector<Case> cases = {
      {"garbage", "this is not json"},
      {"empty file", ""},
      {"truncated", "{\n  \"TotalMoney\": 1250,\n  \"Best"},
      {"trailing junk", "{\"a\": 1} x"},
      {"array", "[1, 2, 3]"},
      {"bare number", "42"},
      {"string value", "{\"a\": \"1\"}"},
      {"bool value", "{\"a\": true}"},
      {"null value", "{\"a\": null}"},
      {"nested object", "{\"a\": {\"b\": 1}}"},
      {"too big", "{\"a\": 2147483648}"},
      {"too small", "{\"a\": -2147483649}"},
      {"huge", "{\"a\": 123456789012345678901234567890}"},
      {"float", "{\"a\": 1.5}"},
      {"float that looks whole", "{\"a\": 1.0}"},
      {"exponent", "{\"a\": 1e3}"},
      {"number beyond a double", "{\"TotalMoney\": 1e999}"},
      {"negative number beyond a double", "{\"TotalMoney\": -1E400}"},
      {"key given twice", "{\"TotalMoney\": 1, \"TotalMoney\": 900000}"},
      {"invalid utf-8", "{\"a\xff\": 1}"},
      {"good keys before a bad one", "{\"TotalMoney\": 900, \"z\": 0.5}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a clean folder and an empty list, since the counts of reports and set-aside
    // files below are per case.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    reports_.clear();
    const fs::path file = dir_ / "progress.json";
    writeFile(file, c.content);

    {
      PrefsStore store = open();
      EXPECT_TRUE(store.entries().empty());
      EXPECT_EQ(store.get("TotalMoney"), 0);
      ASSERT_EQ(reports_.size(), 1u);
      EXPECT_THAT(reports_[0], HasSubstr(file.string()));
      EXPECT_FALSE(fs::exists(file));
      const auto aside = damagedFiles(dir_);
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_THAT(reports_[0], HasSubstr(aside[0].string()));
      EXPECT_EQ(readFile(aside[0]), c.content);

      // Saving makes a new progress.json, and the copy set aside must keep its bytes.
      store.set("TotalMoney", 5);
      EXPECT_EQ(readFile(aside[0]), c.content);
      EXPECT_EQ(reports_.size(), 1u);
    }
    {
      // The new file loads without a word, so the count stays at 1: the old damage is not reported
      // again.
      PrefsStore fresh = open();
      EXPECT_THAT(fresh.entries(), ElementsAre(Pair("TotalMoney", 5)));
      EXPECT_EQ(reports_.size(), 1u);
    }

    // Damaged again within the same second: the first copy must not be replaced.
    writeFile(file, c.content);
    PrefsStore third = open();
    EXPECT_EQ(reports_.size(), 2u);
    const auto aside = damagedFiles(dir_);
    ASSERT_EQ(aside.size(), 2u);
    for (const auto& path : aside) EXPECT_EQ(readFile(path), c.content);
  }
}

// Opens a store in a child process and says whether that came back within a few seconds: a store
// that waits on what it finds in the folder would hang the game's start-up for good.
bool opensPromptly(const fs::path& dir) {
  const pid_t child = ::fork();
  // The child leaves through _exit, which skips the exit handlers and buffered output it inherited
  // from the test process.
  if (child == 0) {
    PrefsStore store(dir, [](const std::string&) {});
    ::_exit(0);
  }
  // 500 waits of 10 ms give the child about five seconds. After that it is killed and reaped, and
  // the answer is false.
  for (int waited = 0; waited < 500; ++waited) {
    int status = 0;
    // A child that crashed or ended with another status also counts as not having opened.
    if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return false;
}

TEST_F(PrefsStoreTest, StoreFileThatIsNotAPlainFileIsMovedAsideUnopened) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    // Looks at what was set aside and says whether it is still the thing that make planted, moved
    // and not replaced.
    std::function<bool(const fs::path&)> kept;
  };
  // symlink_status does not follow links, so a link that leads to a FIFO is not mistaken for one.
  const auto isFifo = [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); };
  const std::vector<Case> cases = {
      {"folder", [](const fs::path& p) { fs::create_directories(p / "inner"); },
       [](const fs::path& p) { return fs::is_directory(p / "inner"); }},
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, isFifo},
      {"link to a FIFO",
       [](const fs::path& p) {
         ASSERT_EQ(::mkfifo((p.string() + "-fifo").c_str(), 0644), 0);
         // The link's target is relative, so it still leads to the FIFO after the link is renamed
         // within the folder.
         fs::create_symlink(p.filename().string() + "-fifo", p);
       },
       [](const fs::path& p) { return fs::is_symlink(p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(dir_ / "progress.json");
    // The child meets the odd file first and moves it aside. If it hangs, the test stops here;
    // opening the store in this process would hang the whole run.
    ASSERT_TRUE(opensPromptly(dir_));
    const auto aside = damagedFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(c.kept(aside[0]));
    PrefsStore store = open();
    store.set("a", 1);
    EXPECT_THAT(peek(dir_), ElementsAre(Pair("a", 1)));
  }
}

TEST_F(PrefsStoreTest, ASecondStoreOnTheFolderSaysSoOnceAndWritesNothing) {
  // Optional so that the first store can be ended halfway through the test, which gives up the
  // folder.
  std::optional<PrefsStore> first;
  first.emplace(dir_, [this](const std::string& line) { reports_.push_back(line); });
  first->set("TotalMoney", 300);

  PrefsStore second = open();
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_THAT(reports_[0], HasSubstr("another copy of the game is using " + dir_.string()));
  // The second store still loads what the first had saved when it opened; only its saving is cut
  // off.
  EXPECT_EQ(second.get("TotalMoney"), 300);
  std::vector<std::pair<std::string, int>> written;
  second.setOnWrite([&](const std::string& key, int value) { written.emplace_back(key, value); });
  second.set("TotalMoney", 5);
  second.clearAll();
  second.set("Level", 3);
  // Its own changes last for its own run.
  EXPECT_THAT(second.entries(), ElementsAre(Pair("Level", 3)));
  // The listener hears of saved changes, and none of this store's changes reach the disk.
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(reports_.size(), 1u);

  first->set("Level", 2);
  EXPECT_THAT(peek(dir_), ElementsAre(Pair("Level", 2), Pair("TotalMoney", 300)));
  EXPECT_THAT(listDir(dir_), ElementsAre("progress.json"));

  // Once the first copy has gone, the next one saves again.
  first.reset();
  // The second store is still alive here, but it never held the folder, so it does not stand in
  // the way of the third.
  PrefsStore third = open();
  third.set("Level", 4);
  EXPECT_THAT(peek(dir_), ElementsAre(Pair("Level", 4), Pair("TotalMoney", 300)));
  EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(PrefsStoreTest, LookingOnlyMakesNoFolderAndLeavesADamagedFileWhereItIs) {
  EXPECT_TRUE(peek(dir_).empty());
  EXPECT_FALSE(fs::exists(dir_));
  EXPECT_TRUE(reports_.empty());

  fs::create_directories(dir_);
  writeFile(dir_ / "progress.json", "{\"a\": 1e999}");
  PrefsStore looking(dir_, [this](const std::string& line) { reports_.push_back(line); }, PrefsStore::Access::ReadOnly);
  EXPECT_TRUE(looking.entries().empty());
  EXPECT_THAT(looking.loadProblem(), HasSubstr("too large"));
  // Neither opening nor setting may touch the file: one report in all says it was left, and its
  // bytes stay the same.
  looking.set("a", 2);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_THAT(reports_[0], HasSubstr("left it as it is"));
  EXPECT_THAT(listDir(dir_), ElementsAre("progress.json"));
  EXPECT_EQ(readFile(dir_ / "progress.json"), "{\"a\": 1e999}");
}

TEST_F(PrefsStoreTest, AFolderThatCannotBeMadeIsReportedWithTheReason) {
  // A link to nowhere: making the folder fails with "File exists", while the file itself would
  // only say that there is no such folder.
  fs::create_symlink("nowhere/at/all", dir_);
  PrefsStore store = open();
  store.set("a", 1);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_THAT(reports_[0], HasSubstr("cannot make the folder " + dir_.string() + ": File exists"));
}

TEST_F(PrefsStoreTest, LeftoverTemporaryFilesAreIgnoredAndCleared) {
  fs::create_directories(dir_);
  writeFile(dir_ / "progress.json.tmp-Ab12Cd", "{\"a\": 99, \"half");
  // The store is a temporary and lets go of the folder at the end of the statement, so the next
  // open can take it.
  EXPECT_TRUE(open().entries().empty());

  open().set("a", 1);
  // These leftovers are complete JSON, so if one were loaded in place of the real file, "a" would
  // read 99 or 98 and not 1.
  writeFile(dir_ / "progress.json.tmp", "{\"a\": 99}");
  writeFile(dir_ / "progress.json.tmp-Xy34Zw", "{\"a\": 98}");
  PrefsStore store = open();
  EXPECT_EQ(store.get("a"), 1);
  store.set("b", 2);
  EXPECT_THAT(listDir(dir_), ElementsAre("progress.json"));
  EXPECT_THAT(peek(dir_), ElementsAre(Pair("a", 1), Pair("b", 2)));
  EXPECT_TRUE(reports_.empty());
}

TEST_F(PrefsStoreTest, FailedWriteIsReportedOnceAndValuesStillReadBack) {
  // A file where the folder should be: writes fail even for root, where permissions do not.
  const fs::path blocker = root_ / "blocker";
  writeFile(blocker, "not a folder");
  const fs::path dir = blocker / "prefs";
  std::vector<std::pair<std::string, int>> written;
  PrefsStore store = open(dir);
  store.setOnWrite([&](const std::string& key, int value) { written.emplace_back(key, value); });
  // Opening under the blocked path is silent; the first save that fails makes the report.
  EXPECT_TRUE(reports_.empty());

  store.set("a", 1);
  store.set("b", 2);
  store.clearAll();
  store.set("a", 3);
  EXPECT_EQ(store.get("a"), 3);
  EXPECT_EQ(store.get("b"), 0);
  // Four changes failed to save, but they are one lasting failure and so one report.
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_THAT(reports_[0], HasSubstr(store.file().string()));
  EXPECT_TRUE(written.empty());

  // Once the disk recovers, even an unchanged value is saved, since the file is behind.
  fs::remove(blocker);
  store.set("a", 3);
  // Only the change that reached the disk is told; the earlier ones that failed are not told
  // afterwards.
  EXPECT_THAT(written, ElementsAre(Pair("a", 3)));
  EXPECT_THAT(peek(dir), ElementsAre(Pair("a", 3)));

  // A new failure after a recovery is news again.
  fs::remove_all(blocker);
  // The recovered save had made the blocker a real folder, which had to go before a plain file
  // could take its place again.
  writeFile(blocker, "not a folder");
  store.set("a", 4);
  EXPECT_EQ(reports_.size(), 2u);
}

TEST_F(PrefsStoreTest, OnWriteSeesEverySetAndClearAll) {
  for (const bool onDisk : {false, true}) {
    SCOPED_TRACE(onDisk ? "on disk" : "memory only");
    // A store made without a folder lives in memory and has an empty file path, yet it must tell
    // its listener the same things.
    PrefsStore store = onDisk ? open() : PrefsStore();
    EXPECT_EQ(store.file().empty(), !onDisk);
    std::vector<std::pair<std::string, int>> written;
    store.setOnWrite([&](const std::string& key, int value) { written.emplace_back(key, value); });
    store.set("a", 1);
    // Setting the same value again is still told, although on disk it is no reason for a new save.
    store.set("a", 1);
    store.set("b", 0);
    store.clearAll();
    // clearAll comes through as one call of its own, the last pair, not as one call for each key
    // removed.
    EXPECT_THAT(written, ElementsAre(Pair("a", 1), Pair("a", 1), Pair("b", 0), Pair("", 0)));
    EXPECT_TRUE(store.entries().empty());
  }
  EXPECT_TRUE(reports_.empty());
}

// The child saves "a" then "b" with the same number, counting on from what it loaded, until it is
// killed. Whatever moment the kill lands on, the file must parse and hold one finished save:
// b == a (both saved) or b == a - 1 (a saved, b not yet); and it never goes back in time.
TEST_F(PrefsStoreTest, WriterKilledAtAnyMomentLeavesOneCompleteSave) {
  // The fixed seed repeats the same pauses of up to 20 ms, though where in a save the kill lands
  // still varies from run to run.
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> pauseMicros(0, 20000);
  int previous = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A child that has anything to report leaves with status 3, which fails the check below that
      // it died by the signal.
      PrefsStore store(dir_, [](const std::string&) { ::_exit(3); });
      // Starting at the loaded "a" first finishes a pair the last child left half saved.
      for (int i = store.get("a");; ++i) {
        // If the file holds a=7 and b=6, the first turn sets a to 7 again, which saves nothing,
        // and then b to 7. The next turn starts at 8, so b is never more than one behind.
        store.set("a", i);
        store.set("b", i);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child makes sure it is gone, and its hold on the folder with it, before this
    // process opens the store.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

    // This store ends with the round, before the next fork, so the next child finds the folder
    // free.
    PrefsStore store = open();
    ASSERT_TRUE(reports_.empty()) << reports_[0];
    const int a = store.get("a");
    const int b = store.get("b");
    EXPECT_TRUE(b == a || b == a - 1) << "a=" << a << " b=" << b;
    EXPECT_GE(a, previous);
    previous = a;
    // A kill in the middle of a save may leave a temporary file behind, but no file may have been
    // set aside as damaged.
    for (const auto& name : listDir(dir_))
      EXPECT_TRUE(name == "progress.json" || name.starts_with("progress.json.tmp-")) << name;
  }
  // Otherwise every kill landed before the first save and nothing was tested.
  EXPECT_GT(previous, 0);
}

TEST(PrefsStoreDefaultDir, FollowsXdgThenHome) {
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    fs::path expected;
  };
  // Only an absolute XDG_DATA_HOME is used. Empty, unset and relative values all fall back to
  // .local/share under HOME.
  const std::vector<Case> cases = {
      {"/data", "/home/p", "/data/golden-hour"},
      {"", "/home/p", "/home/p/.local/share/golden-hour"},
      {std::nullopt, "/home/p", "/home/p/.local/share/golden-hour"},
      {"relative/dir", "/home/p", "/home/p/.local/share/golden-hour"},
  };
  // Returns a copy, because setenv may invalidate getenv's pointer, and keeps unset apart from
  // empty so that either can be put back.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto put = [](const char* name, const std::optional<std::string>& value) {
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  };
  const auto xdg = saved("XDG_DATA_HOME");
  const auto home = saved("HOME");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg.value_or("(unset)"));
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    EXPECT_EQ(PrefsStore::defaultDir(), c.expected);
  }
  // EXPECT_EQ carries on after a mismatch, so a failing case still gets here and later tests find
  // the environment as it was.
  put("XDG_DATA_HOME", xdg);
  put("HOME", home);
}

}  // namespace
}  // namespace gh
