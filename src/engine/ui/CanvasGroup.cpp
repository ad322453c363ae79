/*
 * Climbs from the object through its parents and refuses at the first enabled group that is not
 * interactable.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace gh {

bool CanvasGroup::allowsInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (const CanvasGroup* g : o->getComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      if (!g->interactable) return false;
      // Noted, not acted on yet, so the other groups on this same object can still refuse.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace gh
