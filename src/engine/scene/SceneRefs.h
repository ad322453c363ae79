// Small, forgiving steps on the objects a scene connects.
//
// Every object a script touches through a reference is scene data. A list that is too short, a
// reference left unconnected (an authoring fault the scene checker shows) or one whose object was
// destroyed (a picked-up checkpoint) must not take the game down, so these steps simply do
// nothing when there is nothing to act on.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace gh {

using ObjectList = std::vector<Ref<GameObject>>;

// Entry index of list, or nullptr when the list is shorter or the object is gone.
inline GameObject* at(const ObjectList& list, int index) {
  if (index < 0 || size_t(index) >= list.size()) return nullptr;
  return list[size_t(index)].get();
}

inline void setActive(GameObject* o, bool active) {
  if (o) o->setActive(active);
}
inline void setActive(const Ref<GameObject>& o, bool active) { setActive(o.get(), active); }
inline void activate(GameObject* o) { setActive(o, true); }
inline void deactivate(GameObject* o) { setActive(o, false); }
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

}  // namespace gh
