// The speed of the vehicle being driven, in km/h, on the Text of the same object: a player on
// cruise control or braking for a turn sees how fast the ambulance goes.
#pragma once

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;

class SpeedReadout : public Component {
 public:
  static void describe(ComponentRegistry& registry);

 protected:
  void update() override;
};

}  // namespace gh
