/*
 * Builds the skip list from the level number in the store, which is read afresh on each call.
 */
#include "mission/PlayedLevel.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "progress/ProgressKeys.h"

namespace gh {

std::vector<std::string> levelsNotPlayed(World& world, std::string_view scene) {
  const PrefsStore* store = world.service<PrefsStore>();
  if (scene != "MainScene" || !store) return {};
  // 0 is no level chosen yet, which the controller plays as level 1.
  const int stored = store->get(keys::Level);
  const int played = stored == 0 ? 1 : stored;
  if (played < 1 || played > keys::kLevelCount) return {};
  std::vector<std::string> out;
  // Root names count from 1: a stored 3 lists Levels/Level1, Level2, Level4 and onward, so only
  // Levels/Level3 gets loaded.
  for (int level = 1; level <= keys::kLevelCount; ++level)
    if (level != played) out.push_back("Levels/Level" + std::to_string(level));
  return out;
}

}  // namespace gh
