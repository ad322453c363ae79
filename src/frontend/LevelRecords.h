// The level map's records: under each open level that has been finished, its medal and best time
// ("Gold  0:41.2"), from the progress store. It fills the "Record" text of each level button
// under `levels` (level 1 first) when the map opens; a level never finished keeps it hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class LevelRecords : public Component {
 public:
  Ref<GameObject> levels;

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
};

}  // namespace gh
