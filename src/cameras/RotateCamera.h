// The turntable camera of the showroom: circles its target at 25 degrees per second of scaled
// time, about the vertical through the target's current position.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class RotateCamera : public Component {
 public:
  Ref<GameObject> target;
  Vec3 point{0, 0, 0};  // the target's position when the camera started

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;
};

}  // namespace gh
