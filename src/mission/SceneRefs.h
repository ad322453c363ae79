// Small, forgiving steps on the objects a mission scene connects.
//
// Every object the mission touches is scene data. A list that is too short or a reference whose
// object was destroyed (a picked-up checkpoint, level 10's first destination) must not take the
// game down, so these steps simply do nothing when there is nothing to act on.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace gh::mission {

using ObjectList = std::vector<Ref<GameObject>>;

// Entry index of list, or nullptr when the list is shorter or the object is gone.
inline GameObject* at(const ObjectList& list, int index) {
  if (index < 0 || size_t(index) >= list.size()) return nullptr;
  return list[size_t(index)].get();
}

inline void activate(GameObject* o) {
  if (o) o->setActive(true);
}
inline void deactivate(GameObject* o) {
  if (o) o->setActive(false);
}
inline void activate(const Ref<GameObject>& o) { activate(o.get()); }
inline void deactivate(const Ref<GameObject>& o) { deactivate(o.get()); }

// Destroyed at the end of the frame; the references to it then match nothing.
inline void destroy(GameObject* o) {
  if (o) o->world().destroy(*o);
}
inline void destroy(const Ref<GameObject>& o) { destroy(o.get()); }

inline bool activeInHierarchy(const GameObject* o) { return o && o->activeInHierarchy(); }
inline bool activeInHierarchy(const Ref<GameObject>& o) { return activeInHierarchy(o.get()); }

// Identity of a live object: a destroyed one matches nothing.
inline bool same(const GameObject& other, const GameObject* o) { return o == &other; }
inline bool same(const GameObject& other, const Ref<GameObject>& o) { return o.get() == &other; }

// Gives moved the world position, then the world rotation, of marker.
inline void placeAt(GameObject* moved, const GameObject* marker) {
  if (!moved || !marker) return;
  moved->transform().setPosition(marker->transform().position());
  moved->transform().setRotation(marker->transform().rotation());
}
inline void placeAtPosition(GameObject* moved, const GameObject* marker) {
  if (moved && marker) moved->transform().setPosition(marker->transform().position());
}

}  // namespace gh::mission
