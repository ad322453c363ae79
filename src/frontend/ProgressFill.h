// Fills an image's bar from empty to full over a fixed time of scaled time: the splash's loading
// bar, which the splash itself only empties.
#pragma once

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;

class ProgressFill : public Component {
 public:
  float seconds = 18;

  static void describe(ComponentRegistry& registry);

 protected:
  void update() override;

 private:
  double elapsed_ = 0;
};

}  // namespace gh
