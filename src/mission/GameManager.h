// The mission controller of the mission scene, on the object named "GameManager".
//
// This is its core: it publishes itself as GameManager::Instance when it starts (before every
// other mission component), reads the level and the chosen vehicle from the progress store, and
// opens the success panel. The rest of the mission's rules build on this class.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gh {

class ComponentRegistry;
class Manager;

class GameManager : public Component {
 public:
  // The controller of the loaded mission scene, from its start until it is destroyed.
  static GameManager* Instance;

  // One destination per level index, and entry 10 for level 10's second patient.
  std::vector<Ref<GameObject>> destinations;
  Ref<GameObject> SuccessPanel;
  Ref<GameObject> doctor6;
  std::string successSound;  // clip name, played through this object's audio source
  int lvl = 1;               // level number, 1-based
  int Currentcar = 0;        // vehicle index
  Manager* manager = nullptr;

  void openSuccessPanel();
  // Plays a clip once through the controller's own audio source.
  void playOnce(const std::string& clip, float volume = 1);

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void onDestroy() override;
};

}  // namespace gh
