/*
 * Waits a moment, then loads the next scene in the background while a routine updates the progress
 * bar once a frame.
 */
#include "frontend/LoadingScript.h"

#include "frontend/MenuSteps.h"
#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"
#include "engine/scene/SceneManager.h"

namespace gh {

namespace {
// From this fill upward the bar is drawn full: a progress of 0.93 shows as 1.
constexpr float kShownFull = 0.9f;
}

void LoadingScript::start() { startRoutine("Loading", Loading()); }

Routine LoadingScript::Loading() {
  co_await WaitSeconds{kWait};
  SceneManager* scenes = world().service<SceneManager>();
  if (!scenes) co_return;
  world().traceEvent("loading", sceneToLoad, "started");
  const std::shared_ptr<AsyncSceneLoad> load = scenes->loadSceneAsync(sceneToLoad);
  while (true) {
    // Checked before the bar is touched, so the routine ends as soon as it has destroyed the
    // loading object.
    if (load->isDone()) {
      world().console().log("loading is complete");
      menu::destroy(loadingObj);
      co_return;
    }
    showProgress(loadingFiller.get(), load->progress());
    // Gives the frame back; without it the loop would spin and the game would stand still.
    co_await NextFrame{};
  }
}

void LoadingScript::showProgress(GameObject* filler, float progress) {
  menu::setFill(filler, progress);
  if (menu::fill(filler) >= kShownFull) menu::setFill(filler, 1);
}

void LoadingScript::describe(ComponentRegistry& registry) {
  registry.add<LoadingScript>("LoadingScript")
      .field("loadingObj", &LoadingScript::loadingObj)
      .field("loadingFiller", &LoadingScript::loadingFiller)
      .field("sceneToLoad", &LoadingScript::sceneToLoad);
}

}  // namespace gh
