/*
 * Writes each finished level's medal and best time on the level map, once, when the component
 * starts. A button's position among its siblings gives its level number, so their order matters.
 */
#include "frontend/LevelRecords.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/Text.h"
#include "progress/BestTimes.h"
#include "progress/CLProgress.h"
#include "progress/ProgressKeys.h"

namespace gh {

void LevelRecords::start() {
  if (!levels) return;
  const PrefsStore& store = prefsOf(*this);
  // With SavedLevel at 3, levels 1 to 4 are open.
  const int open = store.get(keys::SavedLevel) + 1;
  const auto& buttons = levels->children();
  for (size_t i = 0; i < buttons.size(); ++i) {
    GameObject* line = buttons[i]->findChild("Record");
    if (!line) continue;
    const int number = int(i) + 1;
    const LevelRecord record = levelRecord(store, number);
    // A best time of 0 means no record, so the line is hidden.
    const bool shown = number <= open && record.bestMs > 0;
    line->setActive(shown);
    if (!shown) continue;
    if (auto* text = line->getComponent<Text>()) {
      const std::string medal = medalName(record.medal);
      // Dividing by 1000.0 keeps the fraction: 41200 ms becomes 41.2 seconds.
      text->text = (medal.empty() ? "" : medal + "  ") + clockText(record.bestMs / 1000.0);
    }
  }
}

void LevelRecords::describe(ComponentRegistry& registry) {
  registry.add<LevelRecords>("LevelRecords").field("levels", &LevelRecords::levels);
}

}  // namespace gh
