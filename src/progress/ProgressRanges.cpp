/*
 * Declares to the store the lowest and highest value of each fixed progress key and of every
 * level's record.
 */
#include "progress/ProgressRanges.h"

#include <limits>

#include "engine/prefs/PrefsStore.h"
#include "progress/ProgressKeys.h"

namespace gh {

void declareProgressRanges(PrefsStore& store) {
  store.setRange(keys::TotalMoney, 0, std::numeric_limits<int>::max());
  store.setRange(keys::Level, 0, keys::kLevelCount);
  store.setRange(keys::SavedLevel, 0, keys::kLevelCount);
  // The index is 0-based, so 5 vehicles give 0..4, while level numbers below run from 1 to
  // kLevelCount inclusive.
  store.setRange(keys::ActivePlayer, 0, keys::kVehicleCount - 1);
  store.setRange(keys::FreeMode, 0, 1);
  store.setRange(keys::Loading, 0, 1);
  store.setRange(keys::Tutorial, 0, 1);
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    store.setRange(keys::bestTimeKey(n), 0, std::numeric_limits<int>::max());
    store.setRange(keys::medalKey(n), 0, 3);
  }
}

}  // namespace gh
