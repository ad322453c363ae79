// Opens and closes a screen's popup (the level map's reset confirmation), blocking the screen
// under it while it is open.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class PopupSwitch : public Component {
 public:
  Ref<GameObject> screen;  // the canvas group blocked while a popup is open

  void Show(GameObject* popup);
  void Hide(GameObject* popup);

  static void describe(ComponentRegistry& registry);
};

}  // namespace gh
