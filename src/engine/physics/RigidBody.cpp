/*
 * Gives game code one handle on a body whether or not it is being simulated. While sim_ is set,
 * velocities, forces and constraints act on the Bullet body directly; without it, velocities are
 * kept in the pending fields and forces and impulses are dropped. Position and rotation go through
 * the transform in both cases.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsImpl.h"

namespace gh {

using physics::toBt;
using physics::toGlm;

void RigidBody::onEnable() {
  if (Physics* p = world().service<Physics>()) p->add(*this);
}

void RigidBody::onDisable() {
  // Leaves through the Physics held in physics_ instead of looking the service up again.
  if (physics_) physics_->remove(*this);
}

Vec3 RigidBody::velocity() const { return sim_ ? toGlm(sim_->rigid()->getLinearVelocity()) : pendingVelocity_; }

void RigidBody::setVelocity(Vec3 v) {
  if (!sim_) {
    pendingVelocity_ = v;
    return;
  }
  // The factor is 0 on frozen axes: with X frozen, (3, 2, 1) becomes (0, 2, 1). Waking the body
  // matters because Bullet does not move a sleeping one.
  sim_->rigid()->setLinearVelocity(toBt(v) * sim_->rigid()->getLinearFactor());
  sim_->rigid()->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
  return sim_ ? toGlm(sim_->rigid()->getAngularVelocity()) : pendingAngularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 w) {
  if (!sim_) {
    pendingAngularVelocity_ = w;
    return;
  }
  sim_->rigid()->setAngularVelocity(toBt(w) * sim_->rigid()->getAngularFactor());
  sim_->rigid()->activate(true);
}

// Each switch turns true only when all bits of its mask are set; freezing a single axis leaves it
// false and lives in constraints_ alone.
void RigidBody::setConstraints(int c) {
  constraints_ = c;
  // The scene switches say the same as the bits; keep them in step so constraints() reads true.
  freezePosition = (c & FreezePosition) == FreezePosition;
  freezeRotation = (c & FreezeRotation) == FreezeRotation;
  applyConstraints();
}

void RigidBody::applyConstraints() {
  if (!sim_) return;
  const int c = constraints();
  auto axis = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
  const btVector3 linear(axis(FreezePositionX), axis(FreezePositionY), axis(FreezePositionZ));
  const btVector3 angular(axis(FreezeRotationX), axis(FreezeRotationY), axis(FreezeRotationZ));
  btRigidBody* rb = sim_->rigid();
  rb->setLinearFactor(linear);
  rb->setAngularFactor(angular);
  // The factors only scale what is applied later, so speed already present along a newly frozen
  // axis has to be removed here.
  rb->setLinearVelocity(rb->getLinearVelocity() * linear);
  rb->setAngularVelocity(rb->getAngularVelocity() * angular);
}

// Moves go through the transform: physics takes them over at the next step as a teleport.
void RigidBody::setPosition(Vec3 p) { transform().setPosition(p); }
void RigidBody::setRotation(Quat q) { transform().setRotation(q); }
Vec3 RigidBody::position() const { return transform().position(); }
Quat RigidBody::rotation() const { return transform().rotation(); }

void RigidBody::addForce(Vec3 force) {
  if (!sim_) return;
  // Bullet clears forces after stepping, so a lasting push must be added again for each step.
  sim_->rigid()->applyCentralForce(toBt(force));
  sim_->rigid()->activate(true);
}

void RigidBody::addImpulse(Vec3 impulse) {
  if (!sim_) return;
  // Changes the velocity at once by impulse divided by mass: 10 on a mass of 5 adds 2 along
  // unfrozen axes.
  sim_->rigid()->applyCentralImpulse(toBt(impulse));
  sim_->rigid()->activate(true);
}

}  // namespace gh
