// An on-screen stick: a finger that lands on it drives two axes (by default "Horizontal" and
// "Vertical") by how far it has moved from the stick's centre, up to `radius` for full travel.
// The knob, if given, follows the finger.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gh {

class TouchStick : public Component {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 90;  // reference units
  Ref<GameObject> knob;

  // The axes for a finger at offset (reference units, y up) from the centre.
  Vec2 valueFor(Vec2 offset) const;
  // Moves the knob to show value (or back to the middle for zero).
  void showValue(Vec2 value);
};

}  // namespace gh
