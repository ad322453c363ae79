/*
 * Runs the opening crash as a timed routine and gives the rest of the mission single steps for
 * switching cameras and handing over to the walking driver. start caches the patrols and the
 * manager; update then polls Car2 through watchedCar and crashCarArrived until the crash starts.
 * startCrash can also be reached from hurryCrash, and animCount, shared by both ways in, keeps the
 * routine from starting twice. The steps can be called singly by name through describe, and
 * manageEnvironment strings several of them together.
 */
#include "mission/CutSceneMan.h"

#include "mission/GameManager.h"
#include "mission/ListFields.h"
#include "mission/Manager.h"
#include "mission/Patrol.h"
#include "engine/scene/SceneRefs.h"
#include "mission/Staging.h"
#include "mission/TriggerNames.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

using namespace mission;

namespace {

// An unset car or one without a Patrol gives null, which agentOf, invertAgent and disablePatrol
// accept, so callers need no checks of their own.
Patrol* patrolOf(const Ref<GameObject>& car) { return car ? car->getComponent<Patrol>() : nullptr; }
NavMeshAgent* agentOf(const Patrol* p) { return p ? p->agent : nullptr; }

// The agent is switched the other way, whichever way it was.
void invertAgent(const Patrol* p) {
  if (NavMeshAgent* agent = agentOf(p)) agent->setEnabled(!agent->enabled());
}
void disablePatrol(Patrol* p) {
  if (p) p->setEnabled(false);
}

}  // namespace

void CutSceneMan::start() {
  activate(at(CutScene, 0));
  // The member without a number belongs to Car2, the car whose arrival starts the crash; patrol1
  // is Car1's.
  patrol1 = patrolOf(Car1);
  patrol = patrolOf(Car2);
  patrol5 = patrolOf(Car5);
  // The manager is found through the object's name, separately from GameManager::Instance, so
  // either can be null without the other and each is tested where it is used.
  gameManObj = world().find("GameManager");
  manager = gameManObj ? gameManObj->getComponent<Manager>() : nullptr;
}

// --------------------------------------------------------------------------------------------
// The opening crash

bool CutSceneMan::crashCarArrived(const CrashCarView& car) {
  if (!car.active) return false;
  if (car.pathPending) return false;
  if (car.animCount != 1) return false;
  // Written as a negated <= so that a NaN distance fails too; a plain > would let it through. With
  // a stopping distance of 2, a remaining 1.5 passes while infinity does not.
  if (!(car.remainingDistance <= car.stoppingDistance)) return false;
  // With a path the velocity must be exactly zero: a car still creeping at 0.1 gives 0.01 and has
  // not arrived. Without a path the velocity is ignored.
  return !car.hasPath || glm::dot(car.velocity, car.velocity) == 0;
}

CrashCarView CutSceneMan::watchedCar() const {
  CrashCarView view;
  view.active = activeInHierarchy(Car2);
  view.animCount = animCount;
  // A car without its agent has nowhere to arrive: its path counts as pending.
  const NavMeshAgent* agent = agentOf(patrol);
  // Without this, a missing agent would pass as arrived: the view's defaults are distance 0 within
  // stopping distance 0, and no path.
  view.pathPending = !agent || agent->pathPending();
  if (agent) {
    view.remainingDistance = agent->remainingDistance();
    view.stoppingDistance = agent->stoppingDistance;
    view.hasPath = agent->hasPath();
    view.velocity = agent->velocity();
  }
  return view;
}

void CutSceneMan::update() {
  if (crashCarArrived(watchedCar())) startCrash();
}

// Both callers test that animCount is 1 first. Raising it to 2 here makes crashCarArrived fail on
// later frames, and the stored name lets hurryCrash find the routine.
void CutSceneMan::startCrash() {
  crashRoutine = "manageEnvironment";
  startRoutine(crashRoutine, manageEnvironment(0));
  ++animCount;
}

// Does not wait for Car2 to arrive, only for it to be active. If the crash never started and Car2
// is inactive, the name is still empty and the result is false.
bool CutSceneMan::hurryCrash() {
  if (animCount == 1 && activeInHierarchy(Car2)) startCrash();
  return !crashRoutine.empty() && world().hurryRoutine(*this, crashRoutine);
}

// The cars meet, the screen goes dark over the sound of the crash, and under the black the cars
// are stopped for good and the view cuts to the hospital; five seconds later the driver stands on
// foot and the level's panels follow. The waits are scaled time: a pause lengthens them.
Routine CutSceneMan::manageEnvironment(float waitTime) {
  if (GameManager* gm = GameManager::Instance) gm->playOnce(gm->accidentSound);
  staging::fireTrigger(animator.get(), triggers::FadeOut);
  // Counted from the crash in scaled time, the cars stop and the view changes at 2 s, the driver
  // takes over at 7 s and the instruction panel opens at 9 s.
  co_await WaitSeconds{2};

  // invertAgent flips the agent's state, so this pair must run only once per crash: a second pass
  // would switch the agents back on.
  invertAgent(patrol1);
  invertAgent(patrol);
  disablePatrol(patrol);
  disablePatrol(patrol1);
  staging::freezeBody(Car1.get());
  staging::freezeBody(Car2.get());
  removeCar1Rotator();
  removeCar2Rotator();
  // No wait separates the two camera calls, so both changes happen in the same step of the
  // routine.
  offCamera();
  onHospitalCamera();
  co_await WaitSeconds{5};

  offHospitalCamera();
  turnOnPlayer();
  if (manager) {
    manager->spawnCar();
    manager->openBtnPanel();
  }
  co_await WaitSeconds{2};

  if (manager) manager->openInstructionPanel();
}

// Hands control to the walking driver, standing where the level's opening leaves it. The minimap
// follows the driver from here: the vehicle parked where it stands is no guide to a walker.
void CutSceneMan::turnOnPlayer() {
  // Without a manager there is no driver to show, so the foot canvas and the minimap are left
  // alone as well.
  if (!manager) return;
  activate(manager->player);
  if (GameManager* gm = GameManager::Instance) {
    deactivate(gm->footCanvas);
    staging::setMiniMapTarget(gm->miniMap.get(), manager->character.get());
  }
  // openLevel counts from 0 and the spawn list has no entries for 1 and 2, so from 3 upwards the
  // index is openLevel - 2: openLevel 5, the sixth level, uses spawn point 3. The -1 means no
  // move.
  int spawn = -1;
  switch (manager->openLevel) {
    case 0: spawn = 0; break;
    case 3: spawn = 1; break;
    case 4: spawn = 2; break;
    case 5: spawn = 3; break;
    case 6: spawn = 4; break;
    case 7: spawn = 5; break;
    case 8: spawn = 6; break;
    case 9: spawn = 7; break;
    default: break;  // levels 2 and 3 start at the wheel: the driver stays where it is
  }
  if (spawn >= 0) placeAt(manager->character.get(), at(manager->characterSpawnPoints, spawn));
}

void CutSceneMan::removeCar1Rotator() {
  // Exactly the first four entries are stopped; a wheel listed at index 4 or later would keep its
  // spin.
  for (int i = 0; i < 4; ++i) staging::setWheelSpinEnabled(at(Car1_Tyres, i), false);
}
void CutSceneMan::removeCar2Rotator() {
  for (int i = 0; i < 4; ++i) staging::setWheelSpinEnabled(at(Car2_Tyres, i), false);
}

void CutSceneMan::offCamera() { deactivate(carCam2); }
void CutSceneMan::onHospitalCamera() { activate(hospitalCam); }
void CutSceneMan::offHospitalCamera() {
  deactivate(hospitalCam);
  // tempDoc leaves together with the hospital view, just before manageEnvironment brings in the
  // player.
  deactivate(tempDoc);
}

// Only the shot itself is switched on if there is no GameManager. Nothing in this class turns the
// vehicle camera and the two canvases back on afterwards.
void CutSceneMan::cutTo(const Ref<GameObject>& camera) {
  activate(camera);
  if (GameManager* gm = GameManager::Instance) {
    deactivate(gm->vehicleCam);
    deactivate(gm->vehicleCanvas);
    deactivate(gm->btnCanvas);
  }
}

// The matching off method just deactivates the shot's camera and does not undo the rest of cutTo.
void CutSceneMan::onCamera4_1() { cutTo(carCam41); }
void CutSceneMan::offCamera4_1() { deactivate(carCam41); }
void CutSceneMan::onCamera5_1() { cutTo(carCam51); }
void CutSceneMan::offCamera5_1() { deactivate(carCam51); }
void CutSceneMan::onCamera6_1() { cutTo(drowningCam61); }
void CutSceneMan::offCamera6_1() { deactivate(drowningCam61); }
void CutSceneMan::onCamera7_1() { cutTo(Cam71); }
void CutSceneMan::offCamera7_1() { deactivate(Cam71); }
void CutSceneMan::onCamera8_1() { cutTo(Cam81); }
void CutSceneMan::offCamera8_1() { deactivate(Cam81); }
void CutSceneMan::onCamera9_1() { cutTo(Cam91); }
void CutSceneMan::offCamera9_1() { deactivate(Cam91); }
void CutSceneMan::onCamera10_1() { cutTo(Cam101); }
void CutSceneMan::offCamera10_1() { deactivate(Cam101); }

void CutSceneMan::checkTriggers(FieldFaults& faults) const {
  // The quoted names repeat those under which describe registers the fields; keep them the same
  // when renaming.
  staging::checkTriggers(faults, "animator", animator.get(), {triggers::FadeOut, triggers::FadeIn});
  staging::checkTriggers(faults, "dog", dog.get(), {triggers::Walk, triggers::Die});
}

void CutSceneMan::describe(ComponentRegistry& registry) {
  // The patrols, animCount and manager are left out because they are runtime state, set by start
  // or by their initialisers. CutScene needs 11 entries: index 0, activated in start, plus
  // hand-offs 1 to 10.
  registry.add<CutSceneMan>("CutSceneMan")
      .field("Car1_Tyres", &CutSceneMan::Car1_Tyres)
      .field("Car2_Tyres", &CutSceneMan::Car2_Tyres)
      .field(listOfAtLeast("CutScene", &CutSceneMan::CutScene, 11, "the crash and one hand-off per level"))
      .field("animator", &CutSceneMan::animator)
      .field("Car1", &CutSceneMan::Car1)
      .field("Car2", &CutSceneMan::Car2)
      .field("Car5", &CutSceneMan::Car5)
      .field("tempDoc", &CutSceneMan::tempDoc)
      .field("dog", &CutSceneMan::dog)
      .field("dogCutScene52", &CutSceneMan::dogCutScene52)
      .field("medBox", &CutSceneMan::medBox)
      .field("patient8", &CutSceneMan::patient8)
      .field(listOfAtLeast("injuredDogs", &CutSceneMan::injuredDogs, 5, "level 9's animals"))
      .field("injuredGirl1Scene", &CutSceneMan::injuredGirl1Scene)
      .field("injuredGirl2Scene", &CutSceneMan::injuredGirl2Scene)
      .field("injuredGirl2", &CutSceneMan::injuredGirl2)
      .field("hospitalCam", &CutSceneMan::hospitalCam)
      .field("carCam2", &CutSceneMan::carCam2)
      .field("carCam41", &CutSceneMan::carCam41)
      .field("carCam51", &CutSceneMan::carCam51)
      .field("drowningCam61", &CutSceneMan::drowningCam61)
      .field("Cam71", &CutSceneMan::Cam71)
      .field("Cam81", &CutSceneMan::Cam81)
      .field("Cam91", &CutSceneMan::Cam91)
      .field("Cam101", &CutSceneMan::Cam101)
      .op("turnOnPlayer", &CutSceneMan::turnOnPlayer)
      .op("removeCar1Rotator", &CutSceneMan::removeCar1Rotator)
      .op("removeCar2Rotator", &CutSceneMan::removeCar2Rotator)
      .op("offCamera", &CutSceneMan::offCamera)
      .op("onHospitalCamera", &CutSceneMan::onHospitalCamera)
      .op("offHospitalCamera", &CutSceneMan::offHospitalCamera)
      .op("onCamera4_1", &CutSceneMan::onCamera4_1)
      .op("offCamera4_1", &CutSceneMan::offCamera4_1)
      .op("onCamera5_1", &CutSceneMan::onCamera5_1)
      .op("offCamera5_1", &CutSceneMan::offCamera5_1)
      .op("onCamera6_1", &CutSceneMan::onCamera6_1)
      .op("offCamera6_1", &CutSceneMan::offCamera6_1)
      .op("onCamera7_1", &CutSceneMan::onCamera7_1)
      .op("offCamera7_1", &CutSceneMan::offCamera7_1)
      .op("onCamera8_1", &CutSceneMan::onCamera8_1)
      .op("offCamera8_1", &CutSceneMan::offCamera8_1)
      .op("onCamera9_1", &CutSceneMan::onCamera9_1)
      .op("offCamera9_1", &CutSceneMan::offCamera9_1)
      .op("onCamera10_1", &CutSceneMan::onCamera10_1)
      .op("offCamera10_1", &CutSceneMan::offCamera10_1)
      .check(&CutSceneMan::checkTriggers);
}

}  // namespace gh
