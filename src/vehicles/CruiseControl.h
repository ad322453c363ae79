// Cruise: the button "Cruise" (T, a gamepad's D-pad right, the CRUISE button) turns the
// vehicle's auto-accelerate on and off while someone drives it, for a player who would rather
// only steer (a phone held in one hand): it holds a town speed that the streets' corners can be
// taken at, unless braking; the throttle still goes faster.
#pragma once

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;

class CruiseControl : public Component {
 public:
  float speed = 45;  // km/h
  static void describe(ComponentRegistry& registry);

 protected:
  void update() override;
};

}  // namespace gh
