// The walking driver's locomotion: the stick moves the capsule at speed in the driver's own
// axes, "Jump" gives an upward speed, and gravity pulls all the time.
//
// The horizontal velocity is taken only while grounded and kept in the air (no steering while
// airborne); the stick is not normalised, so a diagonal push moves faster than speed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

class CharacterController;
class ComponentRegistry;

class PlayerMove : public Component {
 public:
  float speed = 6;  // written by the controller: walking or sprinting
  float jumpSpeed = 8;
  float gravity = 20;
  Vec3 moveDirection{0, 0, 0};
  CharacterController* controller = nullptr;

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;

 private:
  void requestJumpAnimation();
};

}  // namespace gh
