// The level set-up: on the "GameManager" object beside the mission controller, whose start-up
// runs first. It puts the chosen vehicle on the level's spawn point, places the first route gate,
// switches the level's special checkpoints and destinations off until the story needs them, and
// starts the level's opening:
//   level 1      the cutscene director's crash scene (it calls spawnCar again when it ends);
//   levels 2, 3  the driver at the wheel, the instruction panel two seconds later;
//   levels 4-10  a cutscene camera, then a timed routine that puts the driver on foot and opens
//                the instruction panel.
// It also holds the scene's vehicles, spawn points, routes and special checkpoints, which the
// vehicle's and the walker's mission rules read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OperationName.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;
class CutSceneMan;

class Manager : public Component {
 public:
  // The operations that its own steps schedule by name, registered under these names.
  struct Op {
    static constexpr OperationName<Manager> openInstructionPanel{"openInstructionPanel"};
  };
  using Route = std::vector<Ref<GameObject>>;  // gate markers, entry 0 the route's start

  Ref<GameObject> checkPoint;  // the one route gate, moved from marker to marker
  Ref<GameObject> character;   // the walking driver, with its PlayerInputControllerC
  Ref<GameObject> player;      // the on-foot group
  std::vector<Ref<GameObject>> instructionPanels;  // by level index
  std::vector<Ref<GameObject>> instructionText;    // by level index
  std::vector<Ref<GameObject>> Cars;               // by vehicle index
  std::vector<Ref<GameObject>> spawnPoints;        // by level index
  Ref<GameObject> finishCheckPoint;
  Ref<GameObject> carEnterCheckP;  // where the walking driver gets in
  Route CheckpointSpawnLvl2;
  Route CheckpointSpawnLvl3;
  Route CheckpointSpawnLvl4;
  Route CheckpointSpawnLvl05;  // level 5 up to the dog
  Route CheckpointSpawnLvl5;   // level 5 after it
  Ref<GameObject> dogCheckP;
  Route CheckpointSpawnLvl6;
  Ref<GameObject> drowningKidCheckpoint;
  Route CheckpointSpawnLvl7;
  Ref<GameObject> medCheckpoint;
  Route CheckpointSpawnLvl08;  // level 8 up to the hospital stop
  Route CheckpointSpawnLvl8;   // level 8 after it
  Ref<GameObject> hospitalCheckpoint;
  Route CheckpointSpawnLvl09;  // level 9 up to the animals
  Route CheckpointSpawnLvl9;   // level 9 after them
  Ref<GameObject> animalCheckpoint;
  Route CheckpointSpawnLvl10;  // level 10 up to the first patient
  Ref<GameObject> patient1Checkpoint;
  Route CheckpointSpawnLvl11;  // level 10 from the first patient's hospital to the second
  Ref<GameObject> patient2Checkpoint;
  Ref<GameObject> patient2;
  std::vector<Ref<GameObject>> characterSpawnPoints;  // where the driver stands after an opening
  int Currentcar = 0;
  int openLevel = 0;  // level index, number - 1
  Ref<GameObject> cutS;  // the object carrying the cutscene director

  // The chosen vehicle: entry Currentcar of Cars (nullptr when the scene has no such entry).
  GameObject* currentCar() const;
  CutSceneMan* director() const;

  void spawnCar();
  void openInstructionPanel();
  void closeInstructionPanel();
  // When the player could first drive or walk (scaled seconds): the first instruction panel's
  // closing. Before it the mission's clock has not started.
  std::optional<double> playStartedAt() const { return playStartedAt_; }
  void openBtnPanel();
  void closeBtnPanel();

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;

 private:
  void openOnFoot(const Route& route, int destination, void (CutSceneMan::*cameraOn)(), std::string routineName,
                  Routine routine);
  Routine controlLevel4();
  Routine controlLevel5();
  Routine controlLevel6();
  Routine controlLevel7(float waitTime);
  Routine controlLevel8(float waitTime);
  Routine controlLevel9();
  Routine controlLevel10();
  // The shape every opening routine shares: the cutscene runs for firstWait seconds, the screen
  // fades, the cutscene camera goes and the driver stands on foot, and a second later the
  // instruction panel opens.
  Routine cutsceneOpening(double firstWait, void (CutSceneMan::*cameraOff)());
  void fadeOutCutscene();
  void endCutscene(void (CutSceneMan::*cameraOff)());

  std::optional<double> playStartedAt_;
};

}  // namespace gh
