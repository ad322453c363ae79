/*
 * Holds the splash for a fixed wait, then enables the menu manager beside it and disables itself.
 * Its own enabled flag records whether that has happened, so the timer and a skip cannot both do
 * it.
 */
#include "frontend/LoadingBeforeMenu.h"

#include "frontend/MenuManager.h"
#include "frontend/MenuSteps.h"
#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void LoadingBeforeMenu::start() { startRoutine("startUp", startUp()); }

Routine LoadingBeforeMenu::startUp() {
  // The wait runs on scaled time, so a scale left at 0 would never let it end.
  world().setTimeScale(1);
  menu::setFill(loadingBar.get(), 0);
  co_await WaitSeconds{kWait};
  // A skip may have handed over already.
  if (enabled()) handOff();
}

void LoadingBeforeMenu::handOff() {
  if (MenuManager* manager = getComponent<MenuManager>()) manager->setEnabled(true);
  setEnabled(false);
}

void LoadingBeforeMenu::Skip() {
  if (enabled()) handOff();
  if (MenuManager* manager = getComponent<MenuManager>()) manager->showMenu();
}

void LoadingBeforeMenu::describe(ComponentRegistry& registry) {
  registry.add<LoadingBeforeMenu>("LoadingBeforeMenu")
      .field("loadingBar", &LoadingBeforeMenu::loadingBar)
      .op("Skip", &LoadingBeforeMenu::Skip);
}

}  // namespace gh
