/*
 * Fills the component registry with the front end's components by calling the describe function
 * that each class provides, which adds the class under its name with the fields and operations
 * that can be bound to it.
 */
#include "frontend/FrontendComponents.h"

#include "frontend/CLManager.h"
#include "frontend/ClearOfBanners.h"
#include "frontend/InAppPurchase.h"
#include "frontend/KeyBindingsMenu.h"
#include "frontend/PromoLines.h"
#include "frontend/LoadingBeforeMenu.h"
#include "frontend/LoadingScript.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuManager.h"
#include "frontend/MusicMood.h"
#include "frontend/MusicOn.h"
#include "frontend/PopupSwitch.h"
#include "frontend/ProgressFill.h"
#include "frontend/Shake.h"
#include "frontend/UnlockMoment.h"
#include "frontend/LevelRecords.h"
#include "frontend/SettingsMenu.h"
#include "frontend/WatchVideo.h"

namespace gh {

// A new front-end component needs its own line here as well as its describe function, since
// nothing registers itself. The order follows no dependency between the classes shown: each
// describe adds only its own entry.
void describeFrontendComponents(ComponentRegistry& registry) {
  LoadingBeforeMenu::describe(registry);
  MenuManager::describe(registry);
  LevelRecords::describe(registry);
  LoadingScript::describe(registry);
  PromoLines::describe(registry);
  MusicOn::describe(registry);
  MusicMood::describe(registry);
  MainMenu::describe(registry);
  CLManager::describe(registry);
  InAppPurchase::describe(registry);
  WatchVideo::describe(registry);
  PopupSwitch::describe(registry);
  ProgressFill::describe(registry);
  ClearOfBanners::describe(registry);
  Shake::describe(registry);
  UnlockMoment::describe(registry);
  SettingsMenu::describe(registry);
  KeyBindingsMenu::describe(registry);
}

}  // namespace gh
