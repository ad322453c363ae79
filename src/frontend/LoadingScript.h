// The loading screen before a mission (scene "Loading"). When it first runs it waits 2 seconds of
// scaled time, then loads sceneToLoad in the background and shows the progress on its bar every
// frame, from the very step the load starts; a bar at 0.9 or more is shown full. When the load
// says it is done it writes "loading is complete" and removes the loading screen; the loaded
// scene then takes over.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class LoadingScript : public Component {
 public:
  static constexpr double kWait = 2;

  Ref<GameObject> loadingObj;     // the loading screen, removed when the load is done
  Ref<GameObject> loadingFiller;  // the bar: an image whose fill shows the progress
  std::string sceneToLoad = "MainScene";

  // The bar shows the progress; from 0.9 on it shows full.
  static void showProgress(GameObject* filler, float progress);

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;

 private:
  Routine Loading();
};

}  // namespace gh
