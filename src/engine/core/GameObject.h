// A game object: a named, tagged node of a scene with a transform, components and children.
//
// Activation: an object is active in the hierarchy when its own flag and those of all its
// ancestors are set. Only then do its components get lifecycle calls, frames and trigger
// notifications. Destruction is deferred to the end of the frame (World::destroy).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace gh {

class Component;
class World;
class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  Scene* scene() const { return scene_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Switches the own flag; components below that become active or inactive hear of it at once.
  void setActive(bool active);
  // True once World::destroy has been asked for this object (it still exists until frame end).
  bool destroyPending() const { return destroyPending_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  // Moves this object under parent (nullptr: a root of its scene), keeping its world pose when
  // keepWorldPose is set.
  void setParent(GameObject* parent, bool keepWorldPose = true);
  // The child (or deeper descendant, "A/B/C") with that name, active or not; nullptr if none.
  GameObject* findChild(std::string_view path) const;
  // The object's path in its scene: root name, then child names, separated by '/'.
  std::string path() const;
  bool isAncestorOf(const GameObject& other) const;

  // Components, in the order they were added.
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // Adds a component; if the object is active in the hierarchy it wakes at once.
  Component& addComponent(std::shared_ptr<Component> component);
  template <class T, class... Args>
  T& addComponent(Args&&... args);

  Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

 private:
  friend class World;
  friend class Scene;
  void refreshActiveInHierarchy(bool parentActive);
  template <class T>
  void collectComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;
  std::shared_ptr<GameObject> detachFromParent();

  World& world_;
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the object is placed in a loaded scene
  bool destroyPending_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace gh

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace gh {

// dynamic_cast<T*>(c), its answer kept for c's class: a frame asks the same few questions of
// the same few classes thousands of times, and a dynamic_cast that fails climbs the whole tree
// of base classes each time. The answer for a class is the same for all its objects: no T, or
// the T at a fixed offset from the Component.
template <class T>
T* componentAs(Component* c) {
  struct Answer {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool is = false;
  };
  static thread_local Answer answers[8];
  const std::type_info& type = typeid(*c);
  Answer& a = answers[(reinterpret_cast<std::uintptr_t>(&type) >> 4) & 7];
  if (a.type != &type) {
    T* t = dynamic_cast<T*>(c);
    a = {&type, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0, t != nullptr};
    return t;
  }
  return a.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + a.offset) : nullptr;
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = componentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = componentAs<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (const auto& child : children_)
    if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectComponentsInChildren(out, includeInactive);
  return out;
}

template <class T>
void GameObject::collectComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = componentAs<T>(c.get())) out.push_back(t);
  for (const auto& child : children_) child->collectComponentsInChildren(out, includeInactive);
}

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
  auto c = std::make_shared<T>(std::forward<Args>(args)...);
  T& ref = *c;
  addComponent(std::static_pointer_cast<Component>(std::move(c)));
  return ref;
}

}  // namespace gh
