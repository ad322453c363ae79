/*
 * Keeps a Bullet world in step with the game's objects and answers ray and sphere queries against
 * it. Adding a solid collider, body or vehicle leaves work behind the dirty flag; settle then
 * places colliders, rebuilds bodies and builds vehicles, in that order, before a step or query
 * relies on them. Each fixed step carries poses from the transforms into Bullet, simulates, writes
 * them back and tests the triggers. The pose stored by remember is what tells a move made by game
 * code from one made by the simulation.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"

namespace gh {

using namespace physics;

namespace {

// Where a collider's shape sits in the world: its object's pose, moved by the scaled centre.
btTransform colliderPose(const Collider& c) {
  const Transform& t = c.transform();
  const Quat r = t.rotation();
  // The centre is scaled first and turned second: a centre of (0, 1, 0) on an object scaled by 2
  // lies 2 units along the object's own up axis.
  return toBt(t.position() + r * (c.center * worldScale(c.gameObject())), r);
}

// Bullet takes a body's origin to be its centre of mass, so the pose is shifted there from the
// object's origin; pushPoses undoes the same shift.
btTransform bodyPose(const RigidBody& b) {
  const Transform& t = b.transform();
  const Quat r = t.rotation();
  return toBt(t.position() + r * b.centerOfMass, r);
}

btTransform capsulePose(const CharacterController& c) {
  const Transform& t = c.transform();
  // The offset turns with the object but the capsule gets the identity rotation, which keeps it
  // upright.
  return toBt(t.position() + t.rotation() * c.center, Quat(1, 0, 0, 0));
}

// Finds what a trigger volume overlaps: bodies and capsules whose shapes truly intersect it.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  std::vector<const btCollisionObject*> touching;

  explicit OverlapQuery(const btCollisionObject* s) : self(s) {
    // Bullet wants each side's group in the other's mask, so whatever a trigger should notice must
    // carry kTriggerProbe in its own mask.
    m_collisionFilterGroup = kTriggerProbe;
    m_collisionFilterMask = kBodyGroup | kKinematicGroup | kCharacterGroup;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet can report points where a small gap remains; a positive distance is such a gap and
    // does not count as an overlap.
    if (cp.getDistance() > 0) return 0;
    const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
    // One pair can yield several contact points, yet the other object is listed once.
    if (std::find(touching.begin(), touching.end(), other) == touching.end()) touching.push_back(other);
    return 0;
  }
};

// A collider that is a thing of its own: a static collider or a trigger volume.
std::unique_ptr<SimObject> standAlone(Collider& c, SimObject::Kind kind) {
  auto s = std::make_unique<SimObject>();
  s->kind = kind;
  s->object = &c.gameObject();
  s->ref = s->object->ref();
  s->collider = &c;
  s->colliders = {&c};
  // The SimObject owns both the shape and the collision object, which keeps only a bare pointer to
  // the shape.
  s->shape = makeShape(c, worldScale(c.gameObject()), false);
  s->co = std::make_unique<btCollisionObject>();
  s->co->setCollisionShape(s->shape.shape.get());
  s->co->setWorldTransform(colliderPose(c));
  return s;
}

// A volume does not overlap the body or capsule that it is part of.
bool sameThing(const SimObject& trigger, const SimObject& other) {
  // A sensor on a child of a car, for instance, ignores the car's body, since the body's object is
  // an ancestor of the sensor's.
  return other.object == trigger.object || other.object->isAncestorOf(*trigger.object);
}

}  // namespace

// --------------------------------------------------------------------------------------------
// Lists of simulated things

SimObject& Physics::Impl::adopt(SimList& list, std::unique_ptr<SimObject> s) {
  // Ids count up and are not handed out again, while slot is the present index in the list and
  // changes when release fills a gap.
  s->id = nextId++;
  s->slot = list.size();
  s->co->setUserPointer(s.get());
  list.push_back(std::move(s));
  return *list.back();
}

// Removes in constant time by moving the last entry into the gap: releasing slot 1 of 4 puts the
// entry from slot 3 there. The SimObjects stay at their addresses, so pointers in home and sim_
// hold. The caller receives ownership and decides when the object dies.
std::unique_ptr<SimObject> Physics::Impl::release(SimList& list, SimObject& s) {
  const size_t slot = s.slot;
  std::unique_ptr<SimObject> out = std::move(list[slot]);
  if (slot + 1 != list.size()) {
    list[slot] = std::move(list.back());
    list[slot]->slot = slot;
  }
  list.pop_back();
  return out;
}

Physics::Impl::Impl() {
  // Only moving things get new bounds each step; the static city stays where it was put.
  dynamics.setForceUpdateAllAabbs(false);
  dynamics.setGravity(btVector3(0, -9.81f, 0));
}

// --------------------------------------------------------------------------------------------
// Physics

Physics::Physics(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
  world_.addSystem(*this);
  world_.setService<Physics>(this);
}

Physics::~Physics() {
  world_.removeSystem(*this);
  // Another Physics may have taken over the service since; that one is left registered.
  if (world_.service<Physics>() == this) world_.setService<Physics>(nullptr);
  // Components outlive this when the world goes second; they must not call back.
  for (VehicleController* v : impl_->vehicles) {
    // Vehicles are taken apart first, while the bodies they use are still in the Bullet world.
    v->tearDownVehicle(*impl_);
    v->physics_ = nullptr;
  }
  for (Impl::SimList* list : {&impl_->statics, &impl_->triggers, &impl_->bodies, &impl_->characters})
    for (auto& s : *list) {
      if (s->inWorld) impl_->dynamics.removeCollisionObject(s->co.get());
      if (s->body) s->body->physics_ = nullptr, s->body->sim_ = nullptr;
      if (s->character) s->character->physics_ = nullptr, s->character->sim_ = nullptr;
    }
  // A registered collider is either in home or still in pending, so these two loops reach them
  // all.
  for (auto& [collider, home] : impl_->home) const_cast<Collider*>(collider)->physics_ = nullptr;
  for (Collider* c : impl_->pending) c->physics_ = nullptr;
}

Vec3 Physics::gravity() const { return toGlm(impl_->dynamics.getGravity()); }
void Physics::setGravity(Vec3 g) { impl_->dynamics.setGravity(toBt(g)); }

size_t Physics::staticCount() const { return impl_->statics.size(); }
size_t Physics::bodyCount() const { return impl_->bodies.size(); }
size_t Physics::triggerCount() const { return impl_->triggers.size(); }
size_t Physics::overlapCount() const { return impl_->tracker.count(); }
const std::vector<VehicleController*>& Physics::vehicles() const { return impl_->vehicles; }

// --- Colliders

void Physics::add(Collider& c) {
  c.physics_ = this;
  if (c.isTrigger) {
    // A trigger is not added to the Bullet world, so nothing bumps into it; testTriggers queries
    // it directly. It also needs no body, and so skips the pending list.
    std::unique_ptr<SimObject> s = standAlone(c, SimObject::Kind::Trigger);
    remember(*s, c.transform());
    impl_->home[&c] = &impl_->adopt(impl_->triggers, std::move(s));
    return;
  }
  // Placing waits for settle, so that a RigidBody enabled after this collider, on its object or
  // above, can still claim it.
  impl_->pending.push_back(&c);
  impl_->dirty = true;
}

void Physics::remove(Collider& c) {
  c.physics_ = nullptr;
  // The collider may be removed before settle ever placed it, in which case it has no home entry.
  std::erase(impl_->pending, &c);
  auto it = impl_->home.find(&c);
  if (it == impl_->home.end()) return;
  SimObject& s = *it->second;
  impl_->home.erase(it);
  switch (s.kind) {
    case SimObject::Kind::Trigger: {
      const uint64_t id = s.id;
      std::unique_ptr<SimObject> gone = impl_->release(impl_->triggers, s);
      impl_->tracker.removed(id);
      break;
    }
    case SimObject::Kind::Static:
      impl_->dropStatic(s);
      break;
    case SimObject::Kind::Body:
      // Taken off the list now so that the rebuild does not read it; the body's compound keeps the
      // old part until settle.
      std::erase(s.colliders, &c);
      s.needsRebuild = true;
      impl_->dirty = true;
      break;
    case SimObject::Kind::Character:
      break;
  }
}

// Counts, for an object and each of its ancestors, how many statics lie at or below it. Two
// colliders under one street give the street a count of 2. followMovedStatics uses the counts to
// skip branches without statics.
void Physics::Impl::hold(SimObject& s) {
  s.holders.clear();
  for (GameObject* o = s.object; o; o = o->parent()) {
    s.holders.push_back(o);
    Holder& h = holding[o];
    if (h.statics++ == 0) h.object = o->ref();
  }
}

void Physics::Impl::unhold(SimObject& s) {
  // Goes by the recorded holders, not by the present parents, because the object may have been
  // moved to another parent since hold. The recorded pointers serve only as keys here.
  for (const GameObject* o : s.holders)
    if (auto it = holding.find(o); it != holding.end() && --it->second.statics <= 0) holding.erase(it);
  s.holders.clear();
}

// Statics stand still unless something at or above them moved: only those are looked at.
void Physics::Impl::followMovedStatics(const std::vector<const GameObject*>& moved) {
  // The map is keyed by address, so the stored ref must still lead to that very object before the
  // pointer is followed.
  auto holds = [&](const GameObject* o) {
    auto it = holding.find(o);
    return it != holding.end() && it->second.object.get() == o;
  };
  std::vector<const GameObject*> below;
  for (const GameObject* m : moved) {
    if (!holds(m)) continue;
    below.assign(1, m);
    while (!below.empty()) {
      const GameObject* o = below.back();
      below.pop_back();
      for (const Collider* c : o->getComponents<Collider>()) {
        auto it = home.find(c);
        if (it == home.end() || it->second->kind != SimObject::Kind::Static) continue;
        SimObject& s = *it->second;
        // Only the pose is refreshed; the shape keeps the scale it was made with.
        s.co->setWorldTransform(colliderPose(*s.collider));
        // Statics are put to sleep when placed, so the step does not renew their bounds; without
        // this call queries would look in the old place.
        dynamics.updateSingleAabb(s.co.get());
        unhold(s);  // its ancestors may be others now
        hold(s);
      }
      for (const auto& child : o->children())
        if (holds(child.get())) below.push_back(child.get());
    }
  }
}

void Physics::Impl::dropStatic(SimObject& s) {
  // Both the counts and the Bullet world must let go first, because release hands back the only
  // owner and the object dies on the last line.
  unhold(s);
  if (s.inWorld) dynamics.removeCollisionObject(s.co.get());
  release(statics, s);
}

void Physics::Impl::placeCollider(Collider& c) {
  // The nearest body at or above the collider takes it; otherwise it stands on its own.
  for (GameObject* o = &c.gameObject(); o; o = o->parent()) {
    RigidBody* rb = o->getComponent<RigidBody>();
    // A body without sim_ is not registered, so the search goes on past it to the parents.
    if (rb && rb->sim_) {
      rb->sim_->colliders.push_back(&c);
      rb->sim_->needsRebuild = true;
      home[&c] = rb->sim_;
      return;
    }
  }
  std::unique_ptr<SimObject> s = standAlone(c, SimObject::Kind::Static);
  s->co->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  s->co->setFriction(0.8f);
  SimObject& placed = adopt(statics, std::move(s));
  // Statics are not paired with each other, which spares the broadphase the pairs of a large
  // level.
  dynamics.addCollisionObject(placed.co.get(), kStaticGroup, kAllGroups ^ kStaticGroup);
  placed.co->setActivationState(ISLAND_SLEEPING);  // never moves by itself: no new bounds each step
  placed.inWorld = true;
  hold(placed);
  home[&c] = &placed;
}

// --- Rigid bodies

void Physics::add(RigidBody& b) {
  b.physics_ = this;
  auto s = std::make_unique<SimObject>();
  s->kind = SimObject::Kind::Body;
  s->object = &b.gameObject();
  s->ref = s->object->ref();
  s->body = &b;
  // A placeholder: the body enters the Bullet world only in rebuild, which gives it its real
  // shape.
  s->shape.shape = std::make_unique<btEmptyShape>();
  // Bullet treats zero mass as immovable, hence the lower limit.
  btRigidBody::btRigidBodyConstructionInfo info(std::max(b.mass, 1e-3f), nullptr, s->shape.shape.get());
  info.m_linearDamping = 0;  // drag is ours: 1 / (1 + drag * dt) per step
  info.m_angularDamping = 0;
  info.m_friction = 0.8f;
  s->co = std::make_unique<btRigidBody>(info);
  s->needsRebuild = true;
  SimObject& placed = impl_->adopt(impl_->bodies, std::move(s));
  b.sim_ = &placed;
  // Colliders below that stood alone, or belonged to a body higher up, now belong to this one.
  for (Collider* c : b.gameObject().getComponentsInChildren<Collider>(true)) {
    auto it = impl_->home.find(c);
    // Triggers stay on their own, and colliders still pending will find this body anyway. Those of
    // a body farther down are collected too, but placeCollider meets that nearer body first and
    // returns them to it.
    if (c->isTrigger || it == impl_->home.end()) continue;
    SimObject& was = *it->second;
    impl_->home.erase(it);
    if (was.kind == SimObject::Kind::Static) {
      impl_->dropStatic(was);
    } else {
      std::erase(was.colliders, c);
      was.needsRebuild = true;
    }
    impl_->pending.push_back(c);
  }
  impl_->dirty = true;
}

void Physics::remove(RigidBody& b) {
  SimObject* s = b.sim_;
  b.physics_ = nullptr;
  b.sim_ = nullptr;
  if (!s) return;
  for (VehicleController* v : impl_->vehicles)
    if (v->body_ == &b) v->tearDownVehicle(*impl_);
  if (s->inWorld) impl_->dynamics.removeRigidBody(s->rigid());
  // Its colliders that are still about find a new place (static, or a body higher up).
  for (Collider* c : s->colliders) {
    // The body's sim_ is already null, so placeCollider will walk past it when settle runs.
    impl_->home.erase(c);
    impl_->pending.push_back(c);
  }
  impl_->dirty = true;
  const uint64_t id = s->id;
  std::unique_ptr<SimObject> gone = impl_->release(impl_->bodies, *s);
  impl_->tracker.removed(id);
}

namespace {

// A body that moves farther in one step than half its own thickness is swept as a ball over the
// step, so that a vehicle at speed stops at a wall rather than passing into the building behind.
void keepFromTunnelling(btRigidBody& rb) {
  btVector3 lo, hi;
  rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 size = hi - lo;
  const float thinnest = std::min({size.x(), size.y(), size.z()});
  // A shape without thickness, such as a compound with no parts, or one that is practically
  // unbounded is left without a sweep.
  if (thinnest <= 0 || thinnest > 1e6f) return;
  // With a thinnest side of 1.5 the sweep starts at 0.75 of motion per step and uses a ball of
  // radius 0.6, which fits inside the body.
  rb.setCcdMotionThreshold(thinnest / 2);
  rb.setCcdSweptSphereRadius(thinnest * 0.4f);
}

}  // namespace

void Physics::Impl::rebuild(SimObject& s) {
  s.needsRebuild = false;
  RigidBody& b = *s.body;
  btRigidBody* rb = s.rigid();
  // Bullet reads the filter groups and sorts bodies by mass when they are added, so a body already
  // in the world is taken out and added again below.
  if (s.inWorld) dynamics.removeRigidBody(rb);

  const btTransform pose = bodyPose(b);
  const Quat toBody = glm::inverse(b.transform().rotation());
  const Vec3 origin = toGlm(pose.getOrigin());
  auto compound = std::make_unique<btCompoundShape>();
  std::vector<ShapeHolder> parts;
  for (Collider* c : s.colliders) {
    ShapeHolder part = makeShape(*c, worldScale(c->gameObject()), !b.isKinematic);
    const btTransform at = colliderPose(*c);
    // Parts are placed relative to the centre of mass in the body's axes. With an unrotated body
    // whose centre of mass is at (10, 0.5, 0), a collider at (10, 1, 0) lands at (0, 0.5, 0).
    const Vec3 local = toBody * (toGlm(at.getOrigin()) - origin);
    const Quat turn = toBody * toGlm(at.getRotation());
    compound->addChildShape(toBt(local, turn), part.shape.get());
    parts.push_back(std::move(part));
  }
  // The body is pointed at the new compound before the old one is freed by the next line; the
  // compound refers to its children without owning them, so parts must live as long.
  rb->setCollisionShape(compound.get());
  s.shape.shape = std::move(compound);
  s.parts = std::move(parts);

  int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  int group = kBodyGroup, mask = kAllGroups;
  if (b.isKinematic) {
    rb->setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setActivationState(DISABLE_DEACTIVATION);
    group = kKinematicGroup;
    // Including kBodyGroup also lets character sweeps hit a kinematic body, because they probe
    // under that group.
    mask = kBodyGroup | kCharacterGroup | kTriggerProbe;
  } else {
    const float mass = std::max(b.mass, 1e-3f);
    btVector3 inertia(1, 1, 1);
    // An empty compound has no extent to work an inertia from, so the unit value above stays.
    if (!s.colliders.empty()) s.shape.shape->calculateLocalInertia(mass, inertia);
    rb->setMassProps(mass, inertia);
    // The plain setter refuses to leave DISABLE_DEACTIVATION, so a body that was kinematic has to
    // be forced back to where it can sleep.
    if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
  }
  if (s.colliders.empty()) mask = kTriggerProbe;  // a body without colliders touches nothing
  rb->setCollisionFlags(flags);
  rb->setFriction(b.friction);
  keepFromTunnelling(*rb);
  // Set before the body is added, because addRigidBody gives the world's gravity to dynamic bodies
  // without this flag.
  rb->setFlags(b.useGravity ? rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb->updateInertiaTensor();
  rb->setWorldTransform(pose);
  // Setting the interpolation pose as well keeps Bullet from reading the jump to a new pose as
  // motion.
  rb->setInterpolationWorldTransform(pose);
  dynamics.addRigidBody(rb, group, mask);
  if (!b.useGravity) rb->setGravity(btVector3(0, 0, 0));
  s.inWorld = true;
  remember(s, b.transform());
  b.applyConstraints();
  // Velocities waiting for the body to exist are handed over once and cleared, so a later rebuild
  // does not apply them again.
  if (b.pendingVelocity_ != Vec3(0) || b.pendingAngularVelocity_ != Vec3(0)) {
    rb->setLinearVelocity(toBt(b.pendingVelocity_));
    rb->setAngularVelocity(toBt(b.pendingAngularVelocity_));
    b.pendingVelocity_ = b.pendingAngularVelocity_ = Vec3(0);
  }
  rb->activate(true);
}

// --- Character capsules

void Physics::add(CharacterController& c) {
  c.physics_ = this;
  auto s = std::make_unique<SimObject>();
  s->kind = SimObject::Kind::Character;
  s->object = &c.gameObject();
  s->ref = s->object->ref();
  s->character = &c;
  const float radius = std::max(c.radius, 0.01f);
  // Bullet's capsule height runs between the centres of the two half-spheres: height 1.8 with
  // radius 0.35 gives 1.1. A height below twice the radius leaves a sphere.
  s->shape.shape = std::make_unique<btCapsuleShape>(radius, std::max(c.height - 2 * radius, 0.0f));
  s->co = std::make_unique<btCollisionObject>();
  s->co->setCollisionShape(s->shape.shape.get());
  s->co->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  s->co->setActivationState(DISABLE_DEACTIVATION);
  s->co->setWorldTransform(capsulePose(c));
  SimObject& placed = impl_->adopt(impl_->characters, std::move(s));
  // Dynamic bodies bump into the capsule; statics need not be paired with it (it sweeps them).
  impl_->dynamics.addCollisionObject(placed.co.get(), kCharacterGroup, kBodyGroup | kTriggerProbe);
  placed.inWorld = true;
  remember(placed, c.transform());
  c.sim_ = &placed;
}

void Physics::remove(CharacterController& c) {
  SimObject* s = c.sim_;
  c.physics_ = nullptr;
  c.sim_ = nullptr;
  if (!s) return;
  impl_->dynamics.removeCollisionObject(s->co.get());
  const uint64_t id = s->id;
  std::unique_ptr<SimObject> gone = impl_->release(impl_->characters, *s);
  impl_->tracker.removed(id);
}

void Physics::Impl::followTeleport(SimObject& s) {
  const CharacterController& c = *s.character;
  const Transform& t = c.transform();
  // CharacterController::move remembers the pose it sets, so a difference here means something
  // else moved the object.
  if (!movedSince(s, t.position(), t.rotation())) return;
  s.co->setWorldTransform(capsulePose(c));
  dynamics.updateSingleAabb(s.co.get());
  remember(s, t);
}

// --- Vehicles

void Physics::add(VehicleController& v) {
  v.physics_ = this;
  impl_->vehicles.push_back(&v);
  impl_->dirty = true;
}

void Physics::remove(VehicleController& v) {
  v.tearDownVehicle(*impl_);
  v.physics_ = nullptr;
  std::erase(impl_->vehicles, &v);
}

// --------------------------------------------------------------------------------------------
// The step

void Physics::settle() {
  Impl& m = *impl_;
  if (!m.dirty) return;
  // Cleared before the work, so that a request made while it runs is kept for the next call.
  m.dirty = false;
  // All colliders find their homes before any body is rebuilt, so each flagged body is rebuilt
  // once with its full list.
  for (Collider* c : std::exchange(m.pending, {})) m.placeCollider(*c);
  for (auto& s : m.bodies)
    if (s->needsRebuild) m.rebuild(*s);
  for (VehicleController* v : m.vehicles)
    if (!v->vehicle_) v->buildVehicle(m);
}

void Physics::Impl::pullPoses() {
  for (auto& s : bodies) {
    const Transform& t = s->body->transform();
    const Vec3 p = t.position();
    const Quat r = t.rotation();
    btRigidBody* rb = s->rigid();
    if (s->body->isKinematic) {
      if (movedSince(*s, p, r)) {
        // Only the world pose is set: Bullet compares it with the interpolation pose to work out
        // the velocity of a kinematic body. A move of 0.1 in a step of 0.02 acts on what it
        // touches as a speed of 5.
        rb->setWorldTransform(bodyPose(*s->body));
        remember(*s, t);
      }
      continue;
    }
    if (!movedSince(*s, p, r)) continue;
    const btTransform pose = bodyPose(*s->body);
    rb->setWorldTransform(pose);
    rb->setInterpolationWorldTransform(pose);
    // A sleeping body must be woken, or it would hang where it was put. Its velocity is left as it
    // was.
    rb->activate(true);
    remember(*s, t);
  }
  for (auto& s : characters) followTeleport(*s);
}

void Physics::Impl::applyDrag(float dt) {
  for (auto& s : bodies) {
    const RigidBody& b = *s->body;
    btRigidBody* rb = s->rigid();
    if (b.isKinematic || !rb->isActive()) continue;
    // Dividing slows the body without ever reversing it, however large drag * dt is: speed 10 with
    // drag 0.5 and a step of 0.02 becomes about 9.9.
    if (b.drag > 0) rb->setLinearVelocity(rb->getLinearVelocity() / (1 + b.drag * dt));
    if (b.angularDrag > 0) rb->setAngularVelocity(rb->getAngularVelocity() / (1 + b.angularDrag * dt));
    // Gravity may be switched at any time.
    const bool gravityOff = (rb->getFlags() & BT_DISABLE_WORLD_GRAVITY) != 0;
    // Equal values mean the flag and the setting disagree. The gravity itself must be changed too,
    // as Bullet keeps it per body.
    if (gravityOff == b.useGravity) {
      rb->setFlags(b.useGravity ? rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb->setGravity(b.useGravity ? dynamics.getGravity() : btVector3(0, 0, 0));
    }
  }
}

void Physics::Impl::pushPoses() {
  for (auto& s : bodies) {
    RigidBody& b = *s->body;
    btRigidBody* rb = s->rigid();
    if (b.isKinematic || !rb->isActive()) continue;
    const btTransform& pose = rb->getWorldTransform();
    const Quat r = toGlm(pose.getRotation());
    Transform& t = b.transform();
    t.setRotation(r);
    // The inverse of bodyPose: an upright body whose centre of mass is 0.5 up and now at height
    // 1.5 puts its object at height 1.
    t.setPosition(toGlm(pose.getOrigin()) - r * b.centerOfMass);
    // Without this the next pullPoses would take the simulated motion for a teleport.
    remember(*s, t);
  }
}

void Physics::Impl::testTriggers() {
  std::vector<TriggerTracker::Overlap> now;
  for (auto& trigger : triggers) {
    const Transform& t = trigger->object->transform();
    // Runs after pushPoses, so a trigger carried by a body is tested where this step left it.
    if (movedSince(*trigger, t.position(), t.rotation())) {
      trigger->co->setWorldTransform(colliderPose(*trigger->collider));
      remember(*trigger, t);
    }
    OverlapQuery query(trigger->co.get());
    dynamics.contactTest(trigger->co.get(), query);
    for (const btCollisionObject* co : query.touching) {
      SimObject* other = simOf(co);
      if (!other || sameThing(*trigger, *other)) continue;
      now.push_back({{trigger->id, trigger->ref}, {other->id, other->ref}});
    }
  }
  // The tracker gets the complete set every step, even when it is empty, so that pairs which have
  // ended can be noticed.
  tracker.update(std::move(now));
}

void Physics::fixedStep(World& world, double dt) {
  // Comes first, so that the poses below are pulled into bodies that are already built.
  settle();
  Impl& m = *impl_;
  m.followMovedStatics(world.takeMoved());
  m.pullPoses();
  m.applyDrag(float(dt));
  // With zero substeps Bullet takes one step of exactly dt, rather than saving up time and
  // interpolating.
  m.dynamics.stepSimulation(btScalar(dt), 0, btScalar(dt));
  m.pushPoses();
  // The step leaves the bounds where the bodies were: triggers and rays want where they are. The
  // statics have not moved, so only the moving bodies are looked at.
  for (auto& s : m.bodies)
    if (s->inWorld && s->co->isActive()) m.dynamics.updateSingleAabb(s->co.get());
  m.testTriggers();
}

// --------------------------------------------------------------------------------------------
// Queries

bool Physics::lineCast(Vec3 from, Vec3 to, RaycastHit* hit) {
  // Colliders enabled since the last step count in this query too.
  settle();
  // The lengths are squared: ends closer than a millionth of a unit give no direction to cast
  // along.
  if (glm::dot(to - from, to - from) < 1e-12f) return false;
  ClosestRay ray(toBt(from), toBt(to));
  castRay(impl_->dynamics, ray);
  if (!ray.hasHit()) return false;
  if (hit) {
    const SimObject* s = simOf(ray.m_collisionObject);
    // A body's shape is a compound, so the child index is needed to name the object whose collider
    // was hit.
    GameObject* o = s ? s->objectOfPart(ray.childIndex) : nullptr;
    hit->point = toGlm(ray.m_hitPointWorld);
    hit->normal = glm::normalize(toGlm(ray.m_hitNormalWorld));
    hit->distance = glm::length(to - from) * float(ray.m_closestHitFraction);
    hit->object = o ? o->ref() : Ref<GameObject>();
    hit->tag = o ? o->tag() : std::string();
  }
  return true;
}

// Returns how far the ball can travel before a static stops it, or the full length if none does: a
// path of 8 hit at fraction 0.5 gives 4. Bodies, capsules and triggers are ignored.
float Physics::sphereCastStatics(Vec3 from, Vec3 to, float radius) {
  settle();
  const float length = glm::length(to - from);
  if (length < 1e-6f || radius <= 0) return length;
  btSphereShape ball(radius);
  const btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(to));
  btCollisionWorld::ClosestConvexResultCallback q(a.getOrigin(), b.getOrigin());
  q.m_collisionFilterGroup = kBodyGroup;
  q.m_collisionFilterMask = kStaticGroup;
  impl_->dynamics.convexSweepTest(&ball, a, b, q, 0);
  return q.hasHit() ? length * float(q.m_closestHitFraction) : length;
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
  const float len = glm::length(direction);
  if (len < 1e-9f) return false;
  // The direction need not be of unit length: (0, 0, 2) with a maxDistance of 10 still ends 10
  // away.
  return lineCast(origin, origin + direction / len * maxDistance, hit);
}

}  // namespace gh
