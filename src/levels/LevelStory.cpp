/*
 * Looks up a level's story by index and binds its three texts, checking only the opening.
 */
#include "levels/LevelStory.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

const LevelStory* LevelStory::of(const std::vector<Ref<GameObject>>& levelRoots, int levelIndex) {
  // Null comes back for an index outside the list, an empty slot or a root without a LevelStory,
  // so callers must test the result.
  if (levelIndex < 0 || size_t(levelIndex) >= levelRoots.size()) return nullptr;
  const GameObject* root = levelRoots[size_t(levelIndex)].get();
  return root ? root->getComponent<LevelStory>() : nullptr;
}

void LevelStory::describe(ComponentRegistry& registry) {
  registry.add<LevelStory>("LevelStory")
      .field("opening", &LevelStory::opening)
      .field("headline", &LevelStory::headline)
      .field("pickup", &LevelStory::pickup)
      .check([](const LevelStory& s, FieldFaults& faults) {
        // The match is exact, and an opening left empty is a fault too.
        if (s.opening != kCrash && s.opening != kAtTheWheel && s.opening != kCutscene)
          faults.fault("opening", "'" + s.opening + "' is not an opening (crash, wheel, cutscene)");
      });
}

}  // namespace gh
