/*
 * Times the second half of the splash and then swaps it for the menu: start launches the wait, and
 * the wait ends in showMenu.
 */
#include "frontend/MenuManager.h"

#include "frontend/MenuSteps.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/FieldBinding.h"
#include "progress/CLProgress.h"
#include "progress/ProgressKeys.h"

namespace gh {

void MenuManager::start() {
  world().setTimeScale(1);
  startRoutine("wait", wait());
}

Routine MenuManager::wait() {
  co_await WaitSeconds{kWait};
  showMenu();
}

void MenuManager::showMenu() {
  // showMenu is public and may be called before the wait is over; the flag makes the second call
  // do nothing.
  if (shown_) return;
  shown_ = true;
  menu::activate(MainCanvas);
  menu::deactivate(LoadingCanvas);
  prefsOf(*this).set(keys::Loading, 1);
}

void MenuManager::describe(ComponentRegistry& registry) {
  registry.add<MenuManager>("MenuManager")
      .field("MainCanvas", &MenuManager::MainCanvas)
      .field("LoadingCanvas", &MenuManager::LoadingCanvas);
}

}  // namespace gh
