/*
 * Passes one registry through the describe function of the player controls, locomotion, animation
 * and rotator components, so that each adds its own class to it.
 */
#include "character/CharacterComponents.h"

#include "character/PlayerAnimationC.h"
#include "character/PlayerInputControllerC.h"
#include "character/PlayerMove.h"
#include "character/WheelRotator.h"
#include "character/carRotator.h"

namespace gh {

void describeCharacterComponents(ComponentRegistry& registry) {
  PlayerInputControllerC::describe(registry);
  PlayerMove::describe(registry);
  PlayerAnimationC::describe(registry);
  WheelRotator::describe(registry);
  carRotator::describe(registry);
}

}  // namespace gh
