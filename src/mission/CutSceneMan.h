// The cutscene director: the staging of the missions. It holds the fade, the cutscene cameras,
// the cutscene object groups and the props that the mission rules show, hide or animate, and it
// offers the small camera and hand-over steps that the level set-up and the opening routines
// call at fixed points. The mission rules reach it through their scene reference cutS.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gh {

class ComponentRegistry;
class Manager;

class CutSceneMan : public Component {
 public:
  std::vector<Ref<GameObject>> Car1_Tyres;
  std::vector<Ref<GameObject>> Car2_Tyres;
  std::vector<Ref<GameObject>> CutScene;  // cutscene object groups; 1 to 10 are the hand-offs
  Ref<GameObject> animator;               // the fade, whose animation gets "FadeOut" and "FadeIn"
  Ref<GameObject> Car1;
  Ref<GameObject> Car2;
  Ref<GameObject> Car5;
  Ref<GameObject> tempDoc;
  Ref<GameObject> dog;
  Ref<GameObject> dogCutScene52;
  Ref<GameObject> medBox;
  Ref<GameObject> patient8;
  std::vector<Ref<GameObject>> injuredDogs;
  Ref<GameObject> injuredGirl1Scene;
  Ref<GameObject> injuredGirl2Scene;
  Ref<GameObject> injuredGirl2;
  Ref<GameObject> hospitalCam;
  Ref<GameObject> carCam2;
  Ref<GameObject> carCam41;
  Ref<GameObject> carCam51;
  Ref<GameObject> drowningCam61;
  Ref<GameObject> Cam71;
  Ref<GameObject> Cam81;
  Ref<GameObject> Cam91;
  Ref<GameObject> Cam101;
  int animCount = 1;
  GameObject* gameManObj = nullptr;
  Manager* manager = nullptr;

  void turnOnPlayer();
  void removeCar1Rotator();
  void removeCar2Rotator();
  void offCamera();
  void onHospitalCamera();
  void offHospitalCamera();
  void onCamera4_1();
  void offCamera4_1();
  void onCamera5_1();
  void offCamera5_1();
  void onCamera6_1();
  void offCamera6_1();
  void onCamera7_1();
  void offCamera7_1();
  void onCamera8_1();
  void offCamera8_1();
  void onCamera9_1();
  void offCamera9_1();
  void onCamera10_1();
  void offCamera10_1();

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;

 private:
  // An opening shot takes over from the driving view.
  void cutTo(const Ref<GameObject>& camera);
};

}  // namespace gh
