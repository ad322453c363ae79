// Cruise: the button "Cruise" (T, a gamepad's D-pad right, the CRUISE button) turns the
// vehicle's auto-accelerate on and off while someone drives it, for a player who would rather
// only steer: full throttle unless braking.
#pragma once

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;

class CruiseControl : public Component {
 public:
  static void describe(ComponentRegistry& registry);

 protected:
  void update() override;
};

}  // namespace gh
