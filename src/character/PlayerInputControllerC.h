// The walking driver's controller: walking and sprinting, the driver's own trigger contacts (the
// way into the vehicle, the end of an on-foot mission) and switchToCar, the hand-over from the
// walking driver to the vehicle.
//
// Sprint: pressing "Sprint" with the stick pushed past 0.9 while standing on something starts
// it; from the next frame the locomotion runs at sprintSpeed. Releasing "Sprint", easing the
// stick under 0.02, pressing "Fire1" or releasing left Shift ends it at once, back to walkSpeed.
// The ground is tested only at the start, so a sprint goes on through a jump.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class CharacterController;
class ComponentRegistry;
class GameObject;

class PlayerInputControllerC : public Component {
 public:
  bool unableToMove = false;  // set at the end of an on-foot mission
  Ref<GameObject> mainModel;  // carries the animation controller
  float walkSpeed = 6;
  float sprintSpeed = 12;
  bool sprint = false;
  Ref<GameObject> vehicleHud;  // the objects holding the driving HUD canvas
  Ref<GameObject> vehicleCam;  // and the vehicle camera
  Ref<GameObject> cam12;       // the closing shot of an on-foot mission
  Ref<GameObject> player;      // the on-foot group, with the walking driver in it
  Ref<GameObject> character;   // the walking driver itself
  CharacterController* controller = nullptr;
  Ref<GameObject> Enterbtn;
  Ref<GameObject> playerCam;
  Ref<GameObject> playerPanel;
  Ref<GameObject> footControls;  // the on-foot touch controls, put away for the closing shot
  Ref<GameObject> miniMap;

  // Hands control from the walking driver to the chosen vehicle.
  void switchToCar();
  void playSuccessSound();

  void onTriggerEnter(GameObject& other) override;
  void onTriggerExit(GameObject& other) override;

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;

 private:
  void walk();
};

}  // namespace gh
