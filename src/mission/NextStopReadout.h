// The distance to where the mission wants the vehicle next, on the driving screen: "Gate 120 m",
// "Stop 40 m". It reads the goal as the minimap shows it and writes the Text on its object each
// frame; with nothing to drive to it is blank.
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
