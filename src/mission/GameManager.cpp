#include "mission/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "ads/MissionAds.h"
#include "mission/ListFields.h"
#include "mission/Manager.h"
#include "engine/scene/SceneRefs.h"
#include "mission/Staging.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/FieldBinding.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenNotice.h"
#include "progress/Balance.h"
#include "progress/CLProgress.h"
#include "progress/ProgressKeys.h"

namespace gh {

using namespace mission;

namespace {
constexpr int kSuccessReward = 300;
constexpr float kClickVolume = 0.7f;

// "Level" and "ActivePlayer" come from a file a person can edit. A number with no entry in the
// mission's lists would leave an empty mission, or a vehicle falling forever with no level under
// it to fail against, so it plays the first level or vehicle instead and the console says so.
int storedChoice(Component& c, const char* key, int first, size_t count, const char* what) {
  const int stored = prefsOf(c).get(key);
  if (stored >= first && std::int64_t(stored) - first < std::int64_t(count)) return stored;
  c.world().console().log(std::string(key) + " " + std::to_string(stored) + " in the saved progress is not a " + what +
                          " of this mission; playing " + what + " " + std::to_string(first));
  return first;
}
// Getting out: the way back in stands at the driver's door, the driver a few steps behind it
// (outside it, so that getting out is not at once getting in again), in the vehicle's own axes.
constexpr float kGetOutSpeed = 2;  // m/s
const Vec3 kDoorSide{-2.6f, 0, 0.4f};
const Vec3 kGetOutSpot{-2.6f, 0.2f, -3.4f};
constexpr float kWalkerRadius = 0.45f;

// A place on the driver's side (-1) moved to the given side.
Vec3 onSide(Vec3 leftSide, float side) { return {-side * leftSide.x, leftSide.y, leftSide.z}; }

// The side of the vehicle the driver gets out on: the driver's own (left, -1) unless a wall or a
// building stands there, then the other; 0 when both are shut.
float clearSide(World& world, const Transform& car) {
  Physics* physics = world.service<Physics>();
  if (!physics) return -1;
  const Vec3 from = car.position() + kUp;
  for (float side : {-1.0f, 1.0f}) {
    bool clear = true;
    for (Vec3 spot : {kDoorSide, kGetOutSpot}) {
      const Vec3 to = car.transformPoint(onSide(spot, side)) + kUp;
      clear = clear && physics->sphereCastStatics(from, to, kWalkerRadius) >= glm::length(to - from) - 1e-3f;
    }
    if (clear) return side;
  }
  return 0;
}
}  // namespace

GameManager* GameManager::Instance = nullptr;

// The controller's own vehicle index: at its start-up the level set-up has not read its own yet.
GameObject* GameManager::vehicle() const { return manager ? at(manager->Cars, Currentcar) : nullptr; }
GameObject* GameManager::levelRoot() const { return at(levels, lvl - 1); }

// --------------------------------------------------------------------------------------------
// Start-up and the every-frame rules

void GameManager::start() {
  Fail = 1;
  for (int i = 0; i < 5; ++i) deactivate(at(rotateCam, i));
  Instance = this;
  world().setService<DriverMission>(this);
  deactivate(FailPanel);
  deactivate(SuccessPanel);
  deactivate(PausePanel);
  deactivate(instructionBtn);
  // 0 is no level chosen yet, as free mode finds it after the progress was cleared: level 1.
  lvl = prefsOf(*this).get(keys::Level) == 0 ? 1 : storedChoice(*this, keys::Level, 1, levels.size(), "level");
  loadLevel();
  manager = getComponent<Manager>();
  Currentcar = storedChoice(*this, keys::ActivePlayer, 0, manager ? manager->Cars.size() : 0, "vehicle");
  // The vehicle and the checkpoint live in the level from now on, so that the fall rule can
  // measure the vehicle against the level's own ground.
  if (GameObject* root = levelRoot()) {
    if (GameObject* car = vehicle()) car->setParent(root, true);
    if (manager && manager->checkPoint) manager->checkPoint->setParent(root, true);
  }
  money = prefsOf(*this).get(keys::TotalMoney);
}

void GameManager::loadLevel() {
  activate(levelRoot());
  world().setTimeScale(1);
}

void GameManager::update() {
  // Falling out of the level: the vehicle's height in the level below the level's own height.
  GameObject* car = vehicle();
  GameObject* root = levelRoot();
  if (car && root && car->transform().localPosition().y < root->transform().position().y && Fail == 1) {
    openFailPanel();
    playOnce(failSound);
  }
  deactivate(exitBtn);
  const Input* input = world().service<Input>();
  if (!input) return;
  if (input->getKeyDown(Key::F)) getOutBesideTheVehicle();
  // Escape (the phone's Back key, a gamepad's Start) pauses a mission in play and resumes it; a
  // window that loses focus only pauses, and waits for the player to resume. Over the settings
  // opened from the pause panel it goes back to the panel, the mission still paused.
  if (input->getKeyDown(Key::Escape)) {
    if (Button* back = openBackButton())
      back->press();
    else if (activeInHierarchy(PausePanel))
      resumeGame();
    else if (canPause())
      pauseGame();
  }
  if (input->getButtonDown("Pause") && canPause()) pauseGame();
}

// After the delayed calls, which open the end panels and start the cutscenes: a panel never
// shares its first frame with the "?" or the on-foot pause button, which would read as buttons
// to press beside it.
void GameManager::lateUpdate() {
  const bool panel = panelOpen();
  // A line left up from the scene before (level 1's arrival) would lie over the panel's buttons.
  if (panel) ScreenNotice::dismiss(world());
  setActive(instructionBtn, helpShown_ && playerHasControls() && !panel);
  // On foot, the heads-up panel (its pause button above all) comes with the on-foot controls.
  setActive(playerPanel, activeInHierarchy(footCanvas) && !panel);
}

bool GameManager::playerHasControls() const { return activeInHierarchy(driving() ? vehicleCanvas : footCanvas); }

// A panel over the mission: the level's instructions, the pause panel and the screens it opens,
// the end panels.
bool GameManager::panelOpen() const {
  if (activeInHierarchy(PausePanel) || activeInHierarchy(SuccessPanel) || activeInHierarchy(FailPanel) ||
      openBackButton())
    return true;
  return manager && std::any_of(manager->instructionPanels.begin(), manager->instructionPanels.end(),
                                [](const Ref<GameObject>& panel) { return activeInHierarchy(panel); });
}

Button* GameManager::openBackButton() const {
  for (const Ref<GameObject>& back : backButtons)
    if (activeInHierarchy(back)) return back->getComponent<Button>();
  return nullptr;
}

// Only a mission in play pauses: not under an instruction panel, an end panel or a pause.
bool GameManager::canPause() const {
  return world().time().timeScale != 0 && !activeInHierarchy(PausePanel) && !activeInHierarchy(SuccessPanel) &&
         !activeInHierarchy(FailPanel);
}

// F puts the driver on foot beside the driver's door of a vehicle that has all but stopped, and
// opens the way back in there: walking round to the door gets the driver in again, so the
// mission can always go on. Getting out anywhere else (at speed, in a hand-off, on foot) is off.
void GameManager::getOutBesideTheVehicle() {
  GameObject* car = vehicle();
  const auto* body = car ? car->getComponent<RigidBody>() : nullptr;
  if (!driving() || world().time().timeScale == 0) return;
  // Refused at the wheel, the player is told why and what to do instead.
  if (body && glm::length(body->velocity()) > kGetOutSpeed) {
    ScreenNotice::show(world(), "Stop the vehicle to get out.");
    return;
  }
  const Transform& t = car->transform();
  const float side = clearSide(world(), t);
  if (side == 0) {
    ScreenNotice::show(world(), "No room to open a door here: press R to put the vehicle back on the road.");
    return;
  }
  if (GameObject* door = manager ? manager->carEnterCheckP.get() : nullptr) {
    door->transform().setPosition(t.transformPoint(onSide(kDoorSide, side)));
    door->transform().setRotation(t.rotation());
    activate(door);
  }
  putDriverOnFoot(t.transformPoint(onSide(kGetOutSpot, side)));
  activate(footCanvas);
}

void GameManager::onDestroy() {
  missionAds(world()).hideLevelBanner();
  if (Instance == this) Instance = nullptr;
  if (world().service<DriverMission>() == this) world().setService<DriverMission>(nullptr);
}

// --------------------------------------------------------------------------------------------
// The walking driver's questions

GameObject* GameManager::chosenVehicle() const { return manager ? manager->currentCar() : nullptr; }
GameObject* GameManager::vehicleEntry() const { return manager ? manager->carEnterCheckP.get() : nullptr; }
void GameManager::vehicleTaken() {
  // A line from the walk ("walk into the light ... to get in") is done with once in the seat.
  ScreenNotice::dismiss(world());
  if (!manager) return;
  deactivate(manager->carEnterCheckP);
  activate(manager->checkPoint);
}
GameObject* GameManager::destination(int index) const { return at(destinations, index); }
void GameManager::succeedAfter(double seconds) { schedule(*this, Op::openSuccessPanel, seconds); }
void GameManager::playSuccessSound() { playOnce(successSound); }

// --------------------------------------------------------------------------------------------
// End screens

void GameManager::openSuccessPanel() {
  Instance->playOnce(successSound);
  // The pay and the level it was earned in are one save.
  PrefsStore& store = prefsOf(*this);
  store.batch([&] {
    money = addToBalance(store, kSuccessReward);
    if (auto* progress = getComponent<CLProgress>()) progress->UpdateLevel(keys::Level, lvl - 1);
  });
  missionAds(world()).showLevelBanner();
  activate(SuccessPanel);
  hideVehicleCanvas();
  hideBtnCanvas();
  activate(blackImg);
}

void GameManager::closeSuccessPanel() { deactivate(SuccessPanel); }

void GameManager::openFailPanel() {
  activate(FailPanel);
  Fail += 1;
  hideBtnCanvas();
}

void GameManager::closeFailPanel() { deactivate(FailPanel); }

// --------------------------------------------------------------------------------------------
// Pause

bool GameManager::driving() const { return activeInHierarchy(vehicle()) && activeInHierarchy(vehicleCam); }

void GameManager::pauseGame() {
  b_ClickSound();
  world().setTimeScale(0);
  openPausePanel();
  if (driving()) {
    hideVehicleCanvas();
    hideBtnCanvas();
  } else {
    hidePlayerPanel();
  }
}

void GameManager::resumeGame() {
  b_ClickSound();
  world().setTimeScale(1);
  closePausePanel();
  if (driving())
    showVehicleCanvas();
  else
    showPlayerPanel();
  staging::setListenerVolume(world(), 1);
}

// --------------------------------------------------------------------------------------------
// Ways out

void GameManager::loadScene(const std::string& name) {
  if (auto* scenes = world().service<SceneManager>()) scenes->loadScene(name);
}

void GameManager::restartLevel() {
  b_ClickSound();
  missionAds(world()).Restart();
  world().setTimeScale(1);
  loadScene("MainScene");
}

void GameManager::mainMenu() {
  b_ClickSound();
  missionAds(world()).MainMenu();
  loadScene("MainMenu");
  closeFailPanel();
}

void GameManager::nextLevel() {
  if (lvl % 2 != 0)
    missionAds(world()).Add2();
  else
    missionAds(world()).Add1();
  loadScene("LevelSelector");
}

void GameManager::resetPlayer() {
  prefsOf(*this).clearAll();
  loadScene("LevelSelector");
}

void GameManager::addCoins() {
  money = addToBalance(prefsOf(*this), kRewardCoins);
}

// --------------------------------------------------------------------------------------------
// Between driving and walking

// The Get out button: only a driver at the wheel gets out, beside the vehicle, as with F. On
// foot it does nothing: the finish lies inside the hospital, and a driver put there was lost.
void GameManager::exitCar() { getOutBesideTheVehicle(); }

// Out of the vehicle: the driver stands at the spot (if any), the minimap follows the driver
// and shows the vehicle.
void GameManager::putDriverOnFoot(std::optional<Vec3> spot) {
  deactivate(vehicleCam);
  deactivate(vehicleCanvas);
  if (character && spot) character->transform().setPosition(*spot);
  staging::setMiniMapTarget(miniMap.get(), character.get());
  staging::setMarkerEnabled(vehicle(), true);
  activate(player);
  deactivate(EnterBtn);
  staging::setMarkerShownActive(vehicle(), true);
}

void GameManager::offMainCam() { deactivate(vehicleCam); }
void GameManager::onSecCam() { activate(at(rotateCam, Currentcar)); }
void GameManager::showPlayerPanel() { activate(playerPanel); }
void GameManager::hidePlayerPanel() { deactivate(playerPanel); }
void GameManager::vidNotAvailable(GameObject* target) { deactivate(target); }
void GameManager::showHelpButton() { helpShown_ = true; }

void GameManager::openPausePanel() { activate(PausePanel); }
void GameManager::closePausePanel() { deactivate(PausePanel); }
void GameManager::hideVehicleCanvas() { deactivate(vehicleCanvas); }
void GameManager::showVehicleCanvas() { activate(vehicleCanvas); }
void GameManager::hideBtnCanvas() { deactivate(btnCanvas); }
void GameManager::b_ClickSound() { playOnce(ButtonClickSound, kClickVolume); }
void GameManager::playOnce(const std::string& clip, float volume) { staging::playOnce(&gameObject(), clip, volume); }

// --------------------------------------------------------------------------------------------

void GameManager::describe(ComponentRegistry& registry) {
  // The controller starts first of all, the level set-up right after it: the set-up reads the
  // level number the controller publishes, and every other mission component reads both.
  registry.add<GameManager>("GameManager")
      .startOrder(-20)
      .field(listOfAtLeast("levels", &GameManager::levels, 10, "one root per level"))
      .field("destinations", &GameManager::destinations)  // a test track may hold only the first two
      .field("FailPanel", &GameManager::FailPanel)
      .field("SuccessPanel", &GameManager::SuccessPanel)
      .field("PausePanel", &GameManager::PausePanel)
      .field("backButtons", &GameManager::backButtons)
      .field("blackImg", &GameManager::blackImg)
      .field("successBtn", &GameManager::successBtn)
      .field("vehicleCam", &GameManager::vehicleCam)
      .field("vehicleCanvas", &GameManager::vehicleCanvas)
      .field("btnCanvas", &GameManager::btnCanvas)
      .field("footCanvas", &GameManager::footCanvas)
      .field("playerPanel", &GameManager::playerPanel)
      .field("successSound", &GameManager::successSound)
      .field("failSound", &GameManager::failSound)
      .field("accidentSound", &GameManager::accidentSound)
      .field("player", &GameManager::player)
      .field("character", &GameManager::character)
      .field("EnterBtn", &GameManager::EnterBtn)
      .field("instructionBtn", &GameManager::instructionBtn)
      .field("miniMap", &GameManager::miniMap)
      .field("doctor6", &GameManager::doctor6)
      .field(listOfAtLeast("rotateCam", &GameManager::rotateCam, 5, "one per vehicle"))
      .field("ButtonClickSound", &GameManager::ButtonClickSound)
      .field("exitBtn", &GameManager::exitBtn)
      .op("loadLevel", &GameManager::loadLevel)
      .op(Op::openSuccessPanel, &GameManager::openSuccessPanel)
      .op("closeSuccessPanel", &GameManager::closeSuccessPanel)
      .op("openFailPanel", &GameManager::openFailPanel)
      .op("closeFailPanel", &GameManager::closeFailPanel)
      .op("restartLevel", &GameManager::restartLevel)
      .op("mainMenu", &GameManager::mainMenu)
      .op("nextLevel", &GameManager::nextLevel)
      .op("resetPlayer", &GameManager::resetPlayer)
      .op("addCoins", &GameManager::addCoins)
      .op("pauseGame", &GameManager::pauseGame)
      .op("resumeGame", &GameManager::resumeGame)
      .op("exitCar", &GameManager::exitCar)
      .op("offMainCam", &GameManager::offMainCam)
      .op("onSecCam", &GameManager::onSecCam)
      .op("showPlayerPanel", &GameManager::showPlayerPanel)
      .op("hidePlayerPanel", &GameManager::hidePlayerPanel)
      .op("vidNotAvailable", &GameManager::vidNotAvailable);
}

}  // namespace gh
