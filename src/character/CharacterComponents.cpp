#include "character/CharacterComponents.h"

#include "character/CameraTarget.h"
#include "character/PlayerAnimationC.h"
#include "character/PlayerInputControllerC.h"
#include "character/PlayerMove.h"
#include "character/RPGCamera.h"
#include "character/RotateCamera.h"
#include "character/WheelRotator.h"
#include "character/carRotator.h"

namespace gh {

void describeCharacterComponents(ComponentRegistry& registry) {
  PlayerInputControllerC::describe(registry);
  PlayerMove::describe(registry);
  PlayerAnimationC::describe(registry);
  WheelRotator::describe(registry);
  carRotator::describe(registry);
  RPGCamera::describe(registry);
  RotateCamera::describe(registry);
  CameraTarget::describe(registry);
}

}  // namespace gh
