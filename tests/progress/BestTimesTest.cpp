// A level's record in the store: kept on a first finish and on a faster run, never on a slower
// one.
#include <gtest/gtest.h>

#include "engine/prefs/PrefsStore.h"
#include "progress/BestTimes.h"
#include "progress/ProgressKeys.h"
#include "support/TempDir.h"

using namespace gh;

TEST(BestTimes, AFasterRunReplacesTheRecordASlowerOneDoesNot) {
  struct Case {
    int beforeMs;
    double seconds;
    bool newBest;
    int afterMs, gainMs;
  };
  const Case cases[] = {
      {0, 61.25, true, 61250, 0},          // the first finish
      {61250, 58.0, true, 58000, 3250},    // faster
      {61250, 61.25, false, 61250, 0},     // as fast: the record stays the first run's
      {61250, 70.0, false, 61250, 0},      // slower
      {0, 0.0001, true, 1, 0},             // a time never reads as "never finished"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.beforeMs) + " then " + std::to_string(c.seconds));
    PrefsStore store;
    if (c.beforeMs) store.set(keys::bestTimeKey(4), c.beforeMs);
    const RecordChange change = recordRun(store, 4, c.seconds, Medal::Silver);
    EXPECT_EQ(change.newBest, c.newBest);
    EXPECT_EQ(change.gainMs, c.gainMs);
    EXPECT_EQ(change.previousMs, c.beforeMs);
    EXPECT_EQ(levelRecord(store, 4).bestMs, c.afterMs);
    EXPECT_EQ(levelRecord(store, 4).medal, c.newBest ? Medal::Silver : Medal::None);
    EXPECT_EQ(store.get(keys::bestTimeKey(3)), 0) << "another level's record is untouched";
  }
}

TEST(BestTimes, TheRecordIsOnDiskWhenTheRunEnds) {
  test::TempDir dir;
  PrefsStore store(dir.path());
  recordRun(store, 7, 42.0, Medal::Gold);
  const PrefsStore reread(dir.path(), {}, PrefsStore::Access::ReadOnly);
  EXPECT_EQ(levelRecord(reread, 7).bestMs, 42000);
  EXPECT_EQ(levelRecord(reread, 7).medal, Medal::Gold);
}

TEST(BestTimes, ClockTextShowsMinutesSecondsAndTenths) {
  EXPECT_EQ(clockText(0), "0:00.0");
  EXPECT_EQ(clockText(41.23), "0:41.2");
  EXPECT_EQ(clockText(59.96), "1:00.0");
  EXPECT_EQ(clockText(615.5), "10:15.5");
}
