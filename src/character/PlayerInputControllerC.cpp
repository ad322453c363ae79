/*
 * Starts and ends the driver's sprint and answers trigger contacts through the DriverMission
 * service. The sprint reaches PlayerMove as a speed, and PlayerAnimationC reads the flag itself. A
 * contact counts only if the object is one the mission names: its vehicle entry leads to
 * switchToCar, its first two destinations to success. With no mission in the world, contacts and
 * the hand-over do nothing.
 */
#include "character/PlayerInputControllerC.h"

#include "character/DriverMission.h"
#include "character/PlayerMove.h"
#include "engine/scene/SceneRefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Minimap.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/ScreenNotice.h"

namespace gh {

// The driving HUD and camera stay hidden until switchToCar shows them.
void PlayerInputControllerC::start() {
  controller = getComponent<CharacterController>();
  setActive(Enterbtn, false);
  setActive(vehicleHud, false);
  setActive(vehicleCam, false);
}

// The speed must be put back here, because update writes it only during a sprint and PlayerMove
// would otherwise keep sprintSpeed.
void PlayerInputControllerC::walk() {
  sprint = false;
  if (PlayerMove* move = getComponent<PlayerMove>()) move->speed = walkSpeed;
}

// The endings are tested before the start, and the speed is written between them, so a sprint
// begun on the last line changes the speed a frame later. The two thresholds lie far apart: a
// stick at 0.95 may start a sprint, easing to 0.5 keeps it, and 0.01 ends it.
void PlayerInputControllerC::update() {
  const Input* input = world().service<Input>();
  if (!input) return;
  const float forward = input->getAxis("Vertical");
  if (sprint && input->getButtonUp("Sprint")) walk();
  if (sprint && (forward < 0.02f || input->getButtonDown("Fire1") || input->getKeyUp(Key::LeftShift))) walk();
  if (sprint) {
    if (PlayerMove* move = getComponent<PlayerMove>()) move->speed = sprintSpeed;
  }
  const bool onGround = controller && (controller->collisionFlags() & CharacterController::Below);
  if (!sprint && input->getButtonDown("Sprint") && forward > 0.9f && onGround) sprint = true;
}

// Objects are compared by address. A destination the mission lacks is nullptr, which never equals
// the address of other, so it needs no test of its own.
void PlayerInputControllerC::onTriggerEnter(GameObject& other) {
  DriverMission* mission = world().service<DriverMission>();
  if (!mission) return;
  if (&other == mission->vehicleEntry()) switchToCar();

  GameObject* firstDestination = mission->destination(0);
  if (&other == firstDestination) {
    // The end of the on-foot mission: the closing shot, then the success panel.
    setActive(playerCam, false);
    setActive(cam12, true);
    if (GameObject* c = character.get())
      if (auto* walker = c->getComponent<PlayerInputControllerC>()) walker->unableToMove = true;
    setActive(playerPanel, false);
    setActive(footControls, false);
    // Told at once: the closing shot holds still for a few seconds before the success panel.
    mission->playSuccessSound();
    ScreenNotice::show(world(), "You made it: the doctors are on their way!");
    mission->succeedAfter(3.5);
    firstDestination->setActive(false);
  }
  // The second destination succeeds without a closing shot, so the driver's camera and controls
  // stay as they are.
  if (&other == mission->destination(1)) {
    mission->playSuccessSound();
    mission->succeedAfter(3);
  }
}

void PlayerInputControllerC::onTriggerExit(GameObject& other) {
  if (&other == world().find("ambulance")) setActive(Enterbtn, false);
}

// Also registered as an operation, so it fetches the mission itself instead of relying on
// onTriggerEnter. The chosen vehicle may be null; the HUD and camera are switched over all the
// same.
void PlayerInputControllerC::switchToCar() {
  DriverMission* mission = world().service<DriverMission>();
  if (!mission) return;
  GameObject* car = mission->chosenVehicle();
  mission->vehicleTaken();
  if (car)
    if (auto* engine = car->getComponent<AudioSource>()) engine->setEnabled(true);
  // The on-foot group holds the walking driver, so this can switch off the object this component
  // sits on; the rest of the hand-over still runs within the same call.
  setActive(player, false);
  setActive(vehicleHud, true);
  setActive(vehicleCam, true);
  if (GameObject* ambulance = world().find("ambulance"))
    ambulance->setActive(true);
  else
    world().console().log("switchToCar: no active object named ambulance");
  if (GameObject* map = miniMap.get())
    if (auto* view = map->getComponent<MiniMap>()) view->setTarget(car);
  if (car)
    if (auto* marker = car->getComponent<MinimapMarker>()) marker->setShownActive(false);
}

void PlayerInputControllerC::playSuccessSound() {
  if (DriverMission* mission = world().service<DriverMission>()) mission->playSuccessSound();
}

// The controller pointer is not bound, since start finds it on the own object.
void PlayerInputControllerC::describe(ComponentRegistry& registry) {
  registry.add<PlayerInputControllerC>("PlayerInputControllerC")
      .field("unableToMove", &PlayerInputControllerC::unableToMove)
      .field("mainModel", &PlayerInputControllerC::mainModel)
      .field("walkSpeed", &PlayerInputControllerC::walkSpeed)
      .field("sprintSpeed", &PlayerInputControllerC::sprintSpeed)
      .field("sprint", &PlayerInputControllerC::sprint)
      .field("vehicleHud", &PlayerInputControllerC::vehicleHud)
      .field("vehicleCam", &PlayerInputControllerC::vehicleCam)
      .field("cam12", &PlayerInputControllerC::cam12)
      .field("player", &PlayerInputControllerC::player)
      .field("character", &PlayerInputControllerC::character)
      .field("Enterbtn", &PlayerInputControllerC::Enterbtn)
      .field("playerCam", &PlayerInputControllerC::playerCam)
      .field("playerPanel", &PlayerInputControllerC::playerPanel)
      .field("footControls", &PlayerInputControllerC::footControls)
      .field("miniMap", &PlayerInputControllerC::miniMap)
      .op("switchToCar", &PlayerInputControllerC::switchToCar)
      .op("playSuccessSound", &PlayerInputControllerC::playSuccessSound);
}

}  // namespace gh
