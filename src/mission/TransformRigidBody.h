// Walks an object in a straight line along the world axes, at a speed and direction fixed per
// level (the doctors of the hand-off scenes, the dog of level 5, the injured dogs), so that they
// walk towards the hospital door. The mission scripts stop it by disabling the component.
//
//   level 3, 7, 8, 9   +x at 3 m/s
//   level 4            -z at 2 m/s
//   level 5            -x at 2 m/s while the chosen vehicle is active, else +x at 3 m/s
//   level 6            +z at 1 m/s, and +x at 3 m/s more while doctor6 is active
//   level 10           +x at 2 m/s
//   others             stands still
#pragma once

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;
class RigidBody;

class TransformRigidBody : public Component {
 public:
  RigidBody* rb = nullptr;  // taken from the own object; only the object's position is used

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;
};

}  // namespace gh
