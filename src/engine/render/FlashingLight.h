// A warning light that blinks: its mesh alternates between the lit colour, glowing, and a dim
// one. Lights of one bar take different phases so that they alternate left and right.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

class FlashingLight : public Component {
 public:
  Vec4 onColor{0.25f, 0.5f, 1, 1};
  Vec4 offColor{0.1f, 0.14f, 0.3f, 1};
  float period = 0.5f;  // seconds per on-and-off
  float phase = 0;      // 0..1 of a period
  bool lit(double seconds) const;

 protected:
  void update() override;
  void onDisable() override;
};

}  // namespace gh
