// The distance to where the mission wants the vehicle next, on the driving screen, and what it
// is: "Gate 120 m", "Pick-up 40 m", "Hospital 35 m" (every destination is at a hospital's door).
// It reads the goal as the minimap shows it and writes the Text on its object each frame; with
// nothing to drive to it is blank.
#pragma once

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;

class NextStopReadout : public Component {
 public:
  static void describe(ComponentRegistry& registry);

 protected:
  void update() override;
};

}  // namespace gh
