// The cutscene director: the staging of the missions. It holds the fade, the cutscene cameras,
// the cutscene object groups and the props that the mission rules show, hide or animate, and it
// offers the small camera and hand-over steps that the level set-up and the opening routines
// call at fixed points. The mission rules reach it through their scene reference cutS.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;
class FieldFaults;
class Manager;
class Patrol;

// What the director reads each frame to see whether the watched crash car has arrived.
struct CrashCarView {
  bool active = false;        // Car2 is active in the hierarchy
  bool pathPending = false;
  int animCount = 1;
  float remainingDistance = 0;
  float stoppingDistance = 0;
  bool hasPath = false;
  Vec3 velocity{0, 0, 0};
};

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
  Patrol* patrol = nullptr;   // Car2's, taken at start
  Patrol* patrol1 = nullptr;  // Car1's
  Patrol* patrol5 = nullptr;  // Car5's
  int animCount = 1;          // 1 until the crash starts, then 2: it starts once
  GameObject* gameManObj = nullptr;
  Manager* manager = nullptr;
  std::string crashRoutine;  // the crash routine's name once it has started

  // The arrival test, its conditions in order: Car2 active, no path pending, the crash not yet
  // started, within the stopping distance (an unknown distance is not), and at rest or without
  // a path.
  static bool crashCarArrived(const CrashCarView& car);

  // A skipped opening: the crash routine (started now if the cars have not met yet) runs its
  // remaining steps at once; false if it has already finished.
  bool hurryCrash();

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

  // The fade and the dog have the triggers the mission fires on them.
  void checkTriggers(FieldFaults& faults) const;

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;

 private:
  // The opening crash of level 1: the accident, the fade, the hospital, the driver on foot.
  Routine manageEnvironment(float waitTime);
  void startCrash();
  CrashCarView watchedCar() const;
  // An opening shot takes over from the driving view.
  void cutTo(const Ref<GameObject>& camera);
};

}  // namespace gh
