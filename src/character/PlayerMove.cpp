/*
 * Keeps the driver's velocity in moveDirection from frame to frame and hands the capsule one
 * displacement per update. The speed is read afresh on the ground, so a change made by
 * PlayerInputControllerC in mid-air waits for the landing.
 */
#include "character/PlayerMove.h"

#include "character/PlayerAnimationC.h"
#include "character/PlayerInputControllerC.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void PlayerMove::start() { controller = getComponent<CharacterController>(); }

void PlayerMove::update() {
  if (!controller) return;
  const Input* input = world().service<Input>();
  const float dt = float(world().time().deltaTime);
  if (controller->isGrounded() && input) {
    const Vec3 stick(input->getAxis("Horizontal"), 0, input->getAxis("Vertical"));
    // Replaces the whole vector, so the downward speed gathered in a fall is dropped on landing.
    moveDirection = transform().transformDirection(stick) * speed;
    if (input->getButtonDown("Jump")) {
      moveDirection.y = jumpSpeed;
      requestJumpAnimation();
    }
  }
  // Gravity also acts in the frame of the jump: with dt = 0.02, 8 becomes 7.6 and the capsule is
  // asked to rise 0.152.
  moveDirection.y -= gravity * dt;
  controller->move(moveDirection * dt);
}

// The jump state is named after the selector's jump clip; in clip mode the model may have no
// controller, and then the jump shows nothing of its own.
void PlayerMove::requestJumpAnimation() {
  const auto* walker = getComponent<PlayerInputControllerC>();
  const auto* selector = getComponent<PlayerAnimationC>();
  GameObject* model = walker ? walker->mainModel.get() : nullptr;
  Animator* animator = model ? model->getComponent<Animator>() : nullptr;
  if (animator && selector) animator->play(selector->jump);
}

void PlayerMove::describe(ComponentRegistry& registry) {
  registry.add<PlayerMove>("PlayerMove")
      .field("speed", &PlayerMove::speed)
      .field("jumpSpeed", &PlayerMove::jumpSpeed)
      .field("gravity", &PlayerMove::gravity)
      .field("moveDirection", &PlayerMove::moveDirection);
}

}  // namespace gh
