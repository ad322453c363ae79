/*
 * Sets the level up once at start and then runs the instruction panel. start reads the chosen
 * vehicle and level, closes the panels and calls spawnCar, which switches on the level index.
 * Levels 2 and 3 schedule the panel directly, while levels 4 to 10 go through openOnFoot to a
 * timed routine that ends by opening it. Opening the panel stops scaled time and closing it starts
 * time again, so the two must stay paired. The shared state is Currentcar and openLevel, which
 * index the scene's lists and must be set before the other steps run.
 */
#include "mission/Manager.h"

#include "mission/CutSceneMan.h"
#include "mission/GameManager.h"
#include "mission/ListFields.h"
#include "engine/scene/SceneRefs.h"
#include "mission/Staging.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/FieldBinding.h"
#include "progress/CLProgress.h"
#include "progress/ProgressKeys.h"

namespace gh {

using namespace mission;

namespace {
constexpr double kInstructionDelay = 2;
}  // namespace

GameObject* Manager::currentCar() const { return at(Cars, Currentcar); }
// Null when the scene sets no cutS or its object carries no CutSceneMan, so callers test the
// result before using it.
CutSceneMan* Manager::director() const { return cutS ? cutS->getComponent<CutSceneMan>() : nullptr; }

void Manager::start() {
  // The controller has already checked the stored choices against the mission's lists.
  const GameManager* gm = GameManager::Instance;
  // Without a controller the vehicle comes straight from the stored choice and the level falls
  // back to index 0; spawnCar then returns at once.
  Currentcar = gm ? gm->Currentcar : prefsOf(*this).get(keys::ActivePlayer);
  // lvl counts from 1 and the lists from 0: level 4 gives openLevel 3, which picks case 3 below
  // and the fourth panel and spawn point.
  openLevel = gm ? gm->lvl - 1 : 0;
  deactivate(player);
  closeInstructionPanel();
  closeBtnPanel();
  spawnCar();
}

// --------------------------------------------------------------------------------------------
// Placing the vehicle and preparing the level

void Manager::spawnCar() {
  if (!GameManager::Instance) return;  // a level set-up without its controller: nothing to set up
  GameManager& gm = *GameManager::Instance;
  activate(currentCar());
  placeAt(currentCar(), at(spawnPoints, openLevel));

  // Each case number is the level number less one. What a case switches off must be switched on
  // again by a later step of the mission.
  switch (openLevel) {
    // Level 1 passes here again after its crash scene. The case only sets fixed on and off states,
    // so repeating it does no harm, whereas a scheduled call would be queued twice.
    case 0:
      activate(finishCheckPoint);
      deactivate(gm.vehicleCanvas);
      break;
    case 1:
      activate(checkPoint);
      placeAtPosition(checkPoint.get(), at(CheckpointSpawnLvl2, 0));
      staging::switchToCar(character.get());
      deactivate(gm.vehicleCanvas);
      deactivate(finishCheckPoint);
      deactivate(gm.exitBtn);
      staging::setMarkerEnabled(currentCar(), false);
      // Scheduled through the Op name that describe registers, so the name used here and the
      // registered one cannot drift apart.
      schedule(*this, Op::openInstructionPanel, kInstructionDelay);
      deactivate(at(gm.destinations, 1));
      break;
    case 2:
      activate(checkPoint);
      placeAt(checkPoint.get(), at(CheckpointSpawnLvl3, 0));
      staging::switchToCar(character.get());
      deactivate(gm.vehicleCanvas);
      deactivate(finishCheckPoint);
      staging::setMarkerEnabled(currentCar(), false);
      schedule(*this, Op::openInstructionPanel, kInstructionDelay);
      deactivate(at(gm.destinations, 2));
      break;
    case 3:
      deactivate(gm.vehicleCanvas);
      openOnFoot(CheckpointSpawnLvl4, 3, &CutSceneMan::onCamera4_1, "controlLevel4", controlLevel4());
      break;
    case 4:
      deactivate(dogCheckP);
      openOnFoot(CheckpointSpawnLvl05, 4, &CutSceneMan::onCamera5_1, "controlLevel5", controlLevel5());
      break;
    case 5:
      deactivate(drowningKidCheckpoint);
      openOnFoot(CheckpointSpawnLvl6, 5, &CutSceneMan::onCamera6_1, "controlLevel6", controlLevel6());
      break;
    case 6:
      deactivate(medCheckpoint);
      // The argument is the cutscene's length before the fade. With 4, the fade starts at 4 s, the
      // driver stands on foot at 6 s and the panel opens at 7 s of scaled time.
      openOnFoot(CheckpointSpawnLvl7, 6, &CutSceneMan::onCamera7_1, "controlLevel7", controlLevel7(4));
      break;
    case 7:
      deactivate(hospitalCheckpoint);
      openOnFoot(CheckpointSpawnLvl08, 7, &CutSceneMan::onCamera8_1, "controlLevel8", controlLevel8(4));
      break;
    case 8:
      deactivate(animalCheckpoint);
      openOnFoot(CheckpointSpawnLvl09, 8, &CutSceneMan::onCamera9_1, "controlLevel9", controlLevel9());
      break;
    case 9:
      deactivate(patient2Checkpoint);
      deactivate(patient2);
      // Level 10 has two destinations, entries 9 and 10. openOnFoot switches off only the one it
      // is given, 9, so the second is switched off here.
      deactivate(at(gm.destinations, 10));
      deactivate(patient1Checkpoint);
      openOnFoot(CheckpointSpawnLvl10, 9, &CutSceneMan::onCamera10_1, "controlLevel10", controlLevel10());
      break;
    default:
      break;
  }
}

// Levels 4 to 10 open with a cutscene and the driver on foot: the way into the vehicle is open,
// the gate waits at the route's start, the destination is off until the route shows it, and the
// level's opening camera and routine take over. The row's own stops are switched off before.
void Manager::openOnFoot(const Route& route, int destination, void (CutSceneMan::*cameraOn)(), std::string routineName,
                         Routine routine) {
  activate(carEnterCheckP);
  // Only the gate's place changes; unlike levels 2 and 3, this path does not activate it.
  placeAt(checkPoint.get(), at(route, 0));
  // Relies on spawnCar having checked that the controller exists.
  deactivate(at(GameManager::Instance->destinations, destination));
  // Without a director there is no camera to switch on, but the routine still runs and opens the
  // panel, since its own steps test for the director too.
  if (CutSceneMan* cut = director()) (cut->*cameraOn)();
  // OpeningSkip hurries this routine by the name "controlLevel" plus the level number, so the name
  // passed in must keep that form or skipping finds nothing.
  startRoutine(std::move(routineName), std::move(routine));
}

// --------------------------------------------------------------------------------------------
// The instruction panel and the action buttons

void Manager::openInstructionPanel() {
  if (!GameManager::Instance) return;
  GameManager& gm = *GameManager::Instance;
  deactivate(gm.vehicleCanvas);
  deactivate(gm.footCanvas);
  activate(at(instructionPanels, openLevel));
  gm.showHelpButton();
  // Scaled time stands still until closeInstructionPanel sets it back to 1, and routine waits in
  // scaled time stand still with it.
  world().setTimeScale(0);
}

void Manager::closeInstructionPanel() {
  if (!GameManager::Instance) return;
  GameManager& gm = *GameManager::Instance;
  world().setTimeScale(1);
  GameObject* panel = at(instructionPanels, openLevel);
  // Tested before the panel is deactivated, or it would never be seen as open. The call from start
  // with a hidden panel therefore leaves the time empty, and closing a reopened panel later keeps
  // the first value.
  if (!playStartedAt_ && activeInHierarchy(panel)) playStartedAt_ = world().time().time;
  deactivate(panel);
  // The active camera decides which controls return. start comes through here before spawnCar, so
  // a case there can still switch off the vehicle canvas that this brought up.
  if (activeInHierarchy(gm.vehicleCam))
    activate(gm.vehicleCanvas);
  else
    activate(gm.footCanvas);
}

void Manager::openBtnPanel() {
  if (GameManager::Instance) activate(GameManager::Instance->btnCanvas);
}
void Manager::closeBtnPanel() {
  if (GameManager::Instance) deactivate(GameManager::Instance->btnCanvas);
}

// --------------------------------------------------------------------------------------------

void Manager::describe(ComponentRegistry& registry) {
  // routeField looks up a route's marker count by the field's name, so renaming a route field
  // means changing the route table as well. The least of 8 for characterSpawnPoints is level 1
  // plus the seven levels 4 to 10. Cars has no least length, and currentCar gives null for a
  // missing entry.
  registry.add<Manager>("Manager")
      .startOrder(-10)
      .field("checkPoint", &Manager::checkPoint)
      .field("character", &Manager::character)
      .field("player", &Manager::player)
      .field(listOfAtLeast("instructionPanels", &Manager::instructionPanels, 10, "one per level"))
      .field(listOfAtLeast("instructionText", &Manager::instructionText, 10, "one per level"))
      .field("Cars", &Manager::Cars)
      .field(listOfAtLeast("spawnPoints", &Manager::spawnPoints, 10, "one per level"))
      .field("finishCheckPoint", &Manager::finishCheckPoint)
      .field("carEnterCheckP", &Manager::carEnterCheckP)
      .field(routeField("CheckpointSpawnLvl2", &Manager::CheckpointSpawnLvl2))
      .field(routeField("CheckpointSpawnLvl3", &Manager::CheckpointSpawnLvl3))
      .field(routeField("CheckpointSpawnLvl4", &Manager::CheckpointSpawnLvl4))
      .field(routeField("CheckpointSpawnLvl05", &Manager::CheckpointSpawnLvl05))
      .field(routeField("CheckpointSpawnLvl5", &Manager::CheckpointSpawnLvl5))
      .field("dogCheckP", &Manager::dogCheckP)
      .field(routeField("CheckpointSpawnLvl6", &Manager::CheckpointSpawnLvl6))
      .field("drowningKidCheckpoint", &Manager::drowningKidCheckpoint)
      .field(routeField("CheckpointSpawnLvl7", &Manager::CheckpointSpawnLvl7))
      .field("medCheckpoint", &Manager::medCheckpoint)
      .field(routeField("CheckpointSpawnLvl08", &Manager::CheckpointSpawnLvl08))
      .field(routeField("CheckpointSpawnLvl8", &Manager::CheckpointSpawnLvl8))
      .field("hospitalCheckpoint", &Manager::hospitalCheckpoint)
      .field(routeField("CheckpointSpawnLvl09", &Manager::CheckpointSpawnLvl09))
      .field(routeField("CheckpointSpawnLvl9", &Manager::CheckpointSpawnLvl9))
      .field("animalCheckpoint", &Manager::animalCheckpoint)
      .field(routeField("CheckpointSpawnLvl10", &Manager::CheckpointSpawnLvl10))
      .field("patient1Checkpoint", &Manager::patient1Checkpoint)
      .field(routeField("CheckpointSpawnLvl11", &Manager::CheckpointSpawnLvl11))
      .field("patient2Checkpoint", &Manager::patient2Checkpoint)
      .field("patient2", &Manager::patient2)
      .field(listOfAtLeast("characterSpawnPoints", &Manager::characterSpawnPoints, 8, "level 1 and levels 4 to 10"))
      .field("cutS", &Manager::cutS)
      .op("spawnCar", &Manager::spawnCar)
      .op(Op::openInstructionPanel, &Manager::openInstructionPanel)
      .op("closeInstructionPanel", &Manager::closeInstructionPanel)
      .op("openBtnPanel", &Manager::openBtnPanel)
      .op("closeBtnPanel", &Manager::closeBtnPanel);
}

}  // namespace gh
