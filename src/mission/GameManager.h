// The mission controller: one per mission scene, on the object named "GameManager", beside the
// level set-up (Manager), the progress recorder (CLProgress) and the audio source it plays on.
//
// Its start-up publishes it as GameManager::Instance (and to the walking driver as its world's
// DriverMission), reads the chosen level and vehicle from the
// store, switches on that level's root and moves the vehicle and the route checkpoint under it.
// Every frame it watches for the vehicle falling out of the level. It owns the end screens, pause
// and resume, the ways out of the mission, the coins, and a few switches between driving and
// walking that the scene's buttons call.
//
// Levels are numbered 1 to 10 (lvl); lists per level are indexed by number - 1. destinations has
// an eleventh entry, level 10's second patient.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "character/DriverMission.h"
#include "engine/core/Component.h"
#include "engine/core/OperationName.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gh {

class Button;
class ComponentRegistry;
class Manager;

class GameManager : public Component, public DriverMission {
 public:
  // The controller of the loaded mission scene, from its start-up until it is destroyed.
  static GameManager* Instance;
  // The operations that other code schedules by name, registered under these names.
  struct Op {
    static constexpr OperationName<GameManager> openSuccessPanel{"openSuccessPanel"};
  };

  std::vector<Ref<GameObject>> levels;        // level roots, by level index
  std::vector<Ref<GameObject>> destinations;  // by level index, plus level 10's second at 10
  Ref<GameObject> FailPanel;
  Ref<GameObject> SuccessPanel;
  Ref<GameObject> PausePanel;
  // The Back buttons of the screens the pause panel opens (the settings, their keys), topmost first.
  std::vector<Ref<GameObject>> backButtons;
  Ref<GameObject> blackImg;       // the dark backdrop behind the success panel
  Ref<GameObject> successBtn;
  Ref<GameObject> vehicleCam;     // the vehicle's follow camera: on while the player drives
  Ref<GameObject> vehicleCanvas;  // the driving controls
  Ref<GameObject> btnCanvas;      // the level's action buttons
  Ref<GameObject> footCanvas;     // the on-foot touch controls
  Ref<GameObject> playerPanel;    // the on-foot heads-up panel
  std::string successSound = "success";
  std::string failSound = "fail";
  std::string accidentSound = "crash";
  Ref<GameObject> player;     // the on-foot group; switching it on puts the driver on foot
  Ref<GameObject> character;  // the walking driver's body
  Ref<GameObject> EnterBtn;
  Ref<GameObject> instructionBtn;  // hidden in cutscenes and under every panel
  Ref<GameObject> miniMap;         // the object carrying the minimap
  Ref<GameObject> doctor6;
  int lvl = 1;
  int Fail = 0;  // 1 while no failure has been shown
  int money = 0;
  int Currentcar = 0;
  Manager* manager = nullptr;
  std::vector<Ref<GameObject>> rotateCam;  // each vehicle's second camera
  std::string ButtonClickSound = "click";
  Ref<GameObject> exitBtn;  // kept hidden, every frame

  // The vehicle being played: manager->Cars at Currentcar (nullptr before start-up).
  GameObject* vehicle() const;
  GameObject* levelRoot() const;
  // Plays a clip once through the controller's own audio source.
  void playOnce(const std::string& clip, float volume = 1);

  void loadLevel();
  void openSuccessPanel();
  void closeSuccessPanel();
  void openFailPanel();
  void closeFailPanel();
  void restartLevel();
  void mainMenu();
  void nextLevel();
  void resetPlayer();
  void addCoins();
  void pauseGame();
  void resumeGame();
  void exitCar();
  void offMainCam();
  void onSecCam();
  void showPlayerPanel();
  void hidePlayerPanel();
  void vidNotAvailable(GameObject* target);
  // The "?" button that opens the level's instructions again: hidden through the opening, where
  // it has nothing to show yet, until the instruction panel has shown once; after that shown
  // whenever the player has the controls and no panel is open.
  void showHelpButton();
  // Whether the driving or the on-foot controls are up: not through an opening, a hand-off or a
  // panel, which all take them away.
  bool playerHasControls() const;

  // What the walking driver asks of the mission (the level set-up's vehicle and way in).
  GameObject* chosenVehicle() const override;
  GameObject* vehicleEntry() const override;
  void vehicleTaken() override;
  GameObject* destination(int index) const override;
  void succeedAfter(double seconds) override;
  void playSuccessSound() override;

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  Button* openBackButton() const;
  void openPausePanel();
  void closePausePanel();
  void hideVehicleCanvas();
  void showVehicleCanvas();
  void hideBtnCanvas();
  void b_ClickSound();
  bool driving() const;
  bool canPause() const;
  bool panelOpen() const;
  void getOutBesideTheVehicle();
  void putDriverOnFoot(std::optional<Vec3> spot);
  void loadScene(const std::string& name);
  bool helpShown_ = false;
};

}  // namespace gh
