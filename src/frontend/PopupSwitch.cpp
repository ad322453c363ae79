/*
 * Pairs two steps for a scene's buttons: Show blocks the screen's canvas group once the popup is
 * open, and Hide lifts that block once it is closed.
 */
#include "frontend/PopupSwitch.h"

#include "frontend/MenuSteps.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void PopupSwitch::Show(GameObject* popup) {
  menu::activate(popup);
  menu::setInteractable(screen.get(), false);
}

void PopupSwitch::Hide(GameObject* popup) {
  menu::deactivate(popup);
  menu::setInteractable(screen.get(), true);
}

void PopupSwitch::describe(ComponentRegistry& registry) {
  registry.add<PopupSwitch>("PopupSwitch").field("screen", &PopupSwitch::screen).op("Show", &PopupSwitch::Show).op("Hide", &PopupSwitch::Hide);
}

}  // namespace gh
