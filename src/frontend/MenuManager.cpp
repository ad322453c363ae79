#include "frontend/MenuManager.h"

#include <algorithm>

#include "frontend/MenuSteps.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/CanvasGroup.h"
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
  if (shown_) return;
  shown_ = true;
  menu::activate(MainCanvas);
  menu::deactivate(LoadingCanvas);
  prefsOf(*this).set(keys::Loading, 1);
  shownAt_ = world().time().unscaledTime;
  settle();
}

// The skip may come before this component has run its first frame, so showMenu starts the fade
// and every frame carries it on until the buttons are whole.
void MenuManager::update() { settle(); }

void MenuManager::settle() {
  CanvasGroup* group = MenuButtons ? MenuButtons->getComponent<CanvasGroup>() : nullptr;
  if (!group || shownAt_ < 0) return;
  const double in = (world().time().unscaledTime - shownAt_) / kSettle;
  group->alpha = float(std::clamp(in, 0.0, 1.0));
  group->interactable = in >= 1;
}

void MenuManager::describe(ComponentRegistry& registry) {
  registry.add<MenuManager>("MenuManager")
      .field("MainCanvas", &MenuManager::MainCanvas)
      .field("LoadingCanvas", &MenuManager::LoadingCanvas)
      .field("MenuButtons", &MenuManager::MenuButtons);
}

}  // namespace gh
