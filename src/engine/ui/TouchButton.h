// An on-screen button for play rather than menus: while a finger holds it, it holds a named
// button of the game's input map (a jump, the handbrake) and/or drives an axis to a value
// (steering left at -1, the throttle at +1, the brake at -1).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gh {

class TouchButton : public Component {
 public:
  std::string button;
  std::string axis;
  float value = 1;
};

}  // namespace gh
