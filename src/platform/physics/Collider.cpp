/*
 * Adds the collider to the physics service, if the world has one, while it is enabled, and removes
 * it through physics_ when disabled.
 */
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace gh {

void Collider::onEnable() {
  if (Physics* p = world().service<Physics>()) p->add(*this);
}

void Collider::onDisable() {
  if (physics_) physics_->remove(*this);
}

}  // namespace gh
