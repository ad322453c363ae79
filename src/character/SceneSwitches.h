// Small helpers for the switches the on-foot scripts make on scene objects. An unconnected
// reference is an authoring fault that the scene checker shows; at run time the step is skipped
// rather than stopping the game.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gh {

inline void setActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->setActive(active);
}

inline GameObject* entry(const std::vector<Ref<GameObject>>& list, int index) {
  return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].get() : nullptr;
}

inline bool activeInHierarchy(const GameObject* o) { return o && o->activeInHierarchy(); }

}  // namespace gh
