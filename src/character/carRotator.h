// Turns a showcase object slowly about its own up axis: 30 degrees per second of scaled time.
#pragma once

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;
class RigidBody;

class carRotator : public Component {
 public:
  RigidBody* rb = nullptr;  // taken from the own object, the way to the object's orientation

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;
};

}  // namespace gh
