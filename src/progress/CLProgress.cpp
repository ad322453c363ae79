#include "progress/CLProgress.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/FieldBinding.h"
#include "progress/ProgressKeys.h"

namespace gh {

PrefsStore& prefsOf(const Component& component) {
  PrefsStore* store = component.world().service<PrefsStore>();
  if (!store) {
    // Every run and every test sets a store up; a world without one is a programming fault.
    std::fputs("golden-hour: no progress store in this world\n", stderr);
    std::abort();
  }
  return *store;
}

void CLProgress::UpdateLevel(const std::string& key, int currentLevel) {
  PrefsStore& store = prefsOf(*this);
  PrefsStore::Batch oneSave(store);
  store.set(key, currentLevel + 1);
  const int reached = store.get(key);
  if (reached > store.get(keys::SavedLevel)) {
    store.set(keys::SavedLevel, reached);
    world().console().log("Proceed to Level " + std::to_string(reached));
  }
}

void CLProgress::describe(ComponentRegistry& registry) { registry.add<CLProgress>("CLProgress"); }

}  // namespace gh
