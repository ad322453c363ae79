/*
 * Reads and updates a level's best time and medal in the progress store, and formats times and
 * medal names for display.
 */
#include "progress/BestTimes.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "engine/prefs/PrefsStore.h"
#include "progress/ProgressKeys.h"

namespace gh {

const char* medalName(Medal medal) {
  switch (medal) {
    case Medal::Gold: return "Gold";
    case Medal::Silver: return "Silver";
    case Medal::Bronze: return "Bronze";
    case Medal::None: break;
  }
  return "";
}

std::string clockText(double seconds) {
  // Rounding to tenths before splitting lets the carry reach the minutes: 59.96 s gives 600 tenths
  // and reads "1:00.0", not "0:60.0".
  const long tenths = std::lround(std::max(0.0, seconds) * 10);
  char text[48];
  std::snprintf(text, sizeof text, "%ld:%02d.%d", tenths / 600, int(tenths / 10 % 60), int(tenths % 10));
  return text;
}

LevelRecord levelRecord(const PrefsStore& store, int levelNumber) {
  return {store.get(keys::bestTimeKey(levelNumber)), Medal(store.get(keys::medalKey(levelNumber)))};
}

RecordChange recordRun(PrefsStore& store, int levelNumber, double seconds, Medal medal) {
  // At least 1 ms, because a stored 0 means the level was never finished.
  const int ms = std::max(1, int(std::lround(seconds * 1000)));
  const LevelRecord before = levelRecord(store, levelNumber);
  // An equal time does not count as better, and the stored medal then stays as well, whatever this
  // run earned.
  if (before.bestMs > 0 && ms >= before.bestMs) return {false, before.bestMs, 0};
  store.batch([&] {
    store.set(keys::bestTimeKey(levelNumber), ms);
    store.set(keys::medalKey(levelNumber), int(medal));
  });
  return {true, before.bestMs, before.bestMs > 0 ? before.bestMs - ms : 0};
}

}  // namespace gh
