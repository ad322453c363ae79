// A scene: a named set of root objects. A scene is built detached from the world (nothing wakes
// while the loader fills it) and comes alive when the world adopts it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gh {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  bool live() const { return live_; }
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  // The root of that name, or the object at a path "Root/Child/..." below the roots; nullptr if none.
  GameObject* findPath(std::string_view path) const;
  // For a scene being built, before it is live.
  void addRoot(std::shared_ptr<GameObject> root) { roots_.push_back(std::move(root)); }
  std::vector<std::shared_ptr<GameObject>> takeRoots() { return std::exchange(roots_, {}); }
  // Every object of the scene, depth first in file order.
  template <class F>
  void forEachObject(F&& f) const;

 private:
  friend class World;
  friend class GameObject;
  std::string name_;
  bool live_ = false;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace gh

#include "engine/core/GameObject.h"

namespace gh {
namespace detail {
template <class F>
void forEachBelow(GameObject& o, F& f) {
  f(o);
  // Index loop: f may add children.
  for (size_t i = 0; i < o.children().size(); ++i) forEachBelow(*o.children()[i], f);
}
}  // namespace detail

template <class F>
void Scene::forEachObject(F&& f) const {
  for (size_t i = 0; i < roots_.size(); ++i) detail::forEachBelow(*roots_[i], f);
}
}  // namespace gh
