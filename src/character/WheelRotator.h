// Spins a cutscene car's wheel: half a turn about its own z axis every frame, whatever the frame
// time (so it spins on while the game is paused). The cutscene director disables it when the
// cars stop.
#pragma once

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;

class WheelRotator : public Component {
 public:
  static void describe(ComponentRegistry& registry);

 protected:
  void update() override;
};

}  // namespace gh
