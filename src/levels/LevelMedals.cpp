/*
 * Ranks a run's time against three limits, which the registry binds by field name.
 */
#include "levels/LevelMedals.h"

#include "engine/scene/FieldBinding.h"

namespace gh {

Medal LevelMedals::medalFor(double seconds) const {
  // Limits are inclusive and tried from the tightest: with gold 45 and silver 60, 60 seconds earns
  // Silver.
  if (seconds <= gold) return Medal::Gold;
  if (seconds <= silver) return Medal::Silver;
  if (seconds <= bronze) return Medal::Bronze;
  return Medal::None;
}

void LevelMedals::describe(ComponentRegistry& registry) {
  registry.add<LevelMedals>("LevelMedals")
      .field("gold", &LevelMedals::gold)
      .field("silver", &LevelMedals::silver)
      .field("bronze", &LevelMedals::bronze);
}

}  // namespace gh
