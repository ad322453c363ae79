/*
 * Registers a collider with the world's Physics when it is enabled and withdraws it when disabled.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace gh {

void Collider::onEnable() {
  if (Physics* p = world().service<Physics>()) p->add(*this);
}

void Collider::onDisable() {
  if (physics_) physics_->remove(*this);
}

}  // namespace gh
