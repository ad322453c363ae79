// Settings for a whole branch of a canvas: its alpha multiplies the branch's colours, and a
// group that is not interactable makes every button and touch control below it deaf. A popup
// blocks the screen under it by switching that screen's group off.
#pragma once

#include "engine/core/Component.h"

namespace gh {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the groups from object up to its canvas let it be pressed.
  static bool allowsInteraction(const GameObject& object);
};

}  // namespace gh
