// The Bullet side of the physics: what each simulated thing is made of, shared by the files of
// engine/physics and by nothing else. The rest of the game sees only the component headers.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace gh {

class Collider;
class GameObject;
class Physics;
class RigidBody;
class CharacterController;
class VehicleController;

namespace physics {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toGlm(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toGlm(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

// Who collides with whom. Trigger volumes stay out of the Bullet world altogether (they are tested
// by hand each step), so rays, sweeps and wheels never see them.
enum Group : int {
  kBodyGroup = 1,        // dynamic rigid bodies
  kStaticGroup = 2,      // colliders without a body
  kKinematicGroup = 4,   // kinematic rigid bodies
  kTriggerProbe = 16,    // the queries that test trigger volumes
  kCharacterGroup = 32,  // character capsules
  kAllGroups = -1,
};

// A collision shape with whatever it borrows memory from (a triangle mesh's arrays).
struct ShapeHolder {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
};

// One thing in the simulation: a static collider, a rigid body with the colliders below it, a
// trigger volume or a character capsule. The Bullet object's user pointer leads back here.
struct SimObject {
  enum class Kind { Static, Body, Trigger, Character };

  Kind kind = Kind::Static;
  uint64_t id = 0;            // stable identity for trigger pairs (pointers get reused)
  GameObject* object = nullptr;
  Ref<GameObject> ref;
  std::unique_ptr<btCollisionObject> co;  // a btRigidBody for bodies
  ShapeHolder shape;                      // the whole shape (a compound for bodies)
  std::vector<ShapeHolder> parts;         // bodies: one per collider, in compound child order
  std::vector<Collider*> colliders;       // bodies: the colliders of the parts; others: the one
  Collider* collider = nullptr;           // statics and triggers
  RigidBody* body = nullptr;              // bodies
  CharacterController* character = nullptr;
  bool inWorld = false;
  bool needsRebuild = false;  // bodies: the set of colliders changed
  size_t slot = 0;            // index in its list in Physics, for removal in constant time
  // The transform's pose as physics last left it; anything else there was put by game code.
  Vec3 seenPosition{0, 0, 0};
  Quat seenRotation{1, 0, 0, 0};
  // Statics: the object and its ancestors, whose moves move the collider (World::takeMoved).
  std::vector<const GameObject*> holders;

  btRigidBody* rigid() const { return static_cast<btRigidBody*>(co.get()); }
  // The object that carries the part a ray or contact touched.
  GameObject* objectOfPart(int childIndex) const;
};

// Poses closer than this are the same pose: what physics wrote and what the transform reads back
// differ by rounding through the parent chain, never by this much.
inline bool movedSince(const SimObject& s, Vec3 position, Quat rotation) {
  const Vec3 d = position - s.seenPosition;
  return glm::dot(d, d) > 1e-10f || std::abs(glm::dot(rotation, s.seenRotation)) < 1 - 1e-7f;
}

inline void remember(SimObject& s, const Transform& t) {
  s.seenPosition = t.position();
  s.seenRotation = t.rotation();
}

inline SimObject* simOf(const btCollisionObject* co) {
  return co ? static_cast<SimObject*>(co->getUserPointer()) : nullptr;
}

// The scale of an object in the world, product of the scales up its chain (rotations ignored:
// colliders are scaled along their own axes).
Vec3 worldScale(const GameObject& object);

// The shape of one collider, scaled, about its own centre (the caller places the centre).
ShapeHolder makeShape(const Collider& collider, Vec3 scale, bool forDynamicBody);

// A world ray test for rays and wheels: skips the ignored object, keeps the closest other hit.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  const btCollisionObject* ignore = nullptr;
  int childIndex = -1;
  ClosestRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override;
};

// Casts a ray through the world into result, as btCollisionWorld::rayTest does, except that boxes
// are tested exactly: Bullet's iterative test loses centimetres on a large slab of ground, or
// misses it altogether, and wheels and walkers stand on such slabs.
void castRay(const btCollisionWorld& world, ClosestRay& result);

}  // namespace physics
}  // namespace gh
