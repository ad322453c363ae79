// A level's medal times, from its `medals` line: the most seconds a run may take for each medal.
// The level's expansion writes it on the level's root; the success panel reads it.
#pragma once

#include "engine/core/Component.h"
#include "progress/BestTimes.h"

namespace gh {

class ComponentRegistry;

class LevelMedals : public Component {
 public:
  float gold = 0;
  float silver = 0;
  float bronze = 0;

  Medal medalFor(double seconds) const;

  static void describe(ComponentRegistry& registry);
};

}  // namespace gh
