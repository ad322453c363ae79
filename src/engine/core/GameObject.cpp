/*
 * Keeps the object tree and the active state of its nodes in step. A parent, or the scene for a
 * root, holds its children by shared pointer, and each child points back with a raw one. In a live
 * scene, switching an object and moving it both end in the same downward walk, which recomputes
 * the effective state and tells the world of each object that changed.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace gh {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!scene_ || !scene_->live()) return;  // being built: nothing wakes yet
  world_.traceEvent(active ? "activate" : "deactivate", path());
  refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops where the effective state stays the same, since nothing below can change either: an object
// whose own flag is off shields its subtree when the parent wakes. The new state is stored before
// the world hears of it.
void GameObject::refreshActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    world_.objectActivated(*this);
    // Index loop and re-checks: a waking component may switch or add children.
    for (size_t i = 0; i < children_.size(); ++i)
      if (activeInHierarchy_) children_[i]->refreshActiveInHierarchy(true);
  } else {
    world_.objectDeactivated(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActiveInHierarchy(false);
  }
}

// The returned pointer keeps the object alive until another list holds it. scene_ is left as it
// was. With neither parent nor scene, siblings is bound to children_ only as a placeholder and is
// not searched.
std::shared_ptr<GameObject> GameObject::detachFromParent() {
  std::shared_ptr<GameObject> self = shared_from_this();
  auto& siblings = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  // Looked for from the back: a whole scene is let go last root first, so each is found at once
  // rather than after all the others (a hundred thousand roots took seconds).
  if (parent_ || scene_)
    if (auto it = std::find(siblings.rbegin(), siblings.rend(), self); it != siblings.rend()) siblings.erase(std::next(it).base());
  parent_ = nullptr;
  world_.posesChanged();
  world_.structureChanged();
  return self;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this || (parent && isAncestorOf(*parent))) return;
  // Read before detaching, because the world pose depends on the parent being left.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  Scene* scene = scene_;
  std::shared_ptr<GameObject> self = detachFromParent();
  world_.noteMoved(*this);
  if (parent) {
    parent_ = parent;
    world_.posesChanged();
    world_.structureChanged();
    parent->children_.push_back(self);
    if (parent->scene_ != scene) world_.placeInScene(*this, parent->scene_);
  } else if (scene) {
    scene->roots_.push_back(self);
  }
  if (keepWorldPose) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
  }
  if (scene_ && scene_->live()) refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Follows the first child of each name without backing up: if only the second of two children
// named A has a B, "A/B" gives nullptr. An empty path does too.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* a = parent_; a; a = a->parent_) p = a->name_ + "/" + p;
  return p;
}

bool GameObject::isAncestorOf(const GameObject& other) const {
  for (const GameObject* a = other.parent_; a; a = a->parent_)
    if (a == this) return true;
  return false;
}

Component& GameObject::addComponent(std::shared_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  // Owner and list entry are set first, so the component is in place when the world is told.
  components_.push_back(std::move(component));
  world_.componentAdded(*this, c);
  return c;
}

}  // namespace gh
