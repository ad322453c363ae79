#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsImpl.h"

namespace gh {

using namespace physics;

namespace {

struct Hit {
  bool hit = false;
  float distance = 0;  // along the sweep, before the skin is kept
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
};

// The closest thing a sweep runs into. Surfaces the capsule already touches or moves away from
// are not in the way: without this, a capsule resting on the ground could never leave it.
struct SweepQuery : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  btVector3 direction;

  SweepQuery(const btCollisionObject* s, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(s), direction((to - from).normalized()) {
    m_collisionFilterGroup = kBodyGroup;
    m_collisionFilterMask = kAllGroups;
  }
  // The capsule itself is left out before Bullet works out how deep it overlaps itself.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != self && ClosestConvexResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
};

// Pushes out of whatever the capsule was left inside (something moved into it).
struct PenetrationQuery : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  btVector3 push{0, 0, 0};
  btScalar deepest = 0;

  explicit PenetrationQuery(const btCollisionObject* s) : self(s) {
    m_collisionFilterGroup = kBodyGroup;
    m_collisionFilterMask = kAllGroups;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const btScalar depth = -cp.getDistance();
    if (depth <= deepest) return 0;
    deepest = depth;
    // The normal points from b to a.
    const btScalar sign = a->getCollisionObject() == self ? 1 : -1;
    push = cp.m_normalWorldOnB * sign * depth;
    return 0;
  }
};

// One move of the capsule, worked out on its centre.
class CapsuleMove {
 public:
  CapsuleMove(btCollisionWorld& world, const btCollisionObject& self, const CharacterController& c)
      : world_(world),
        self_(self),
        shape_(*static_cast<const btConvexShape*>(self.getCollisionShape())),
        skin_(std::max(c.skinWidth, 0.001f)),
        stepOffset_(std::max(c.stepOffset, 0.0f)),
        minWalkableY_(std::cos(glm::radians(c.slopeLimit))),
        footSphereDrop_(std::max(c.height * 0.5f - c.radius, 0.0f)),
        halfHeight_(std::max(c.height * 0.5f, c.radius)) {}

  struct Outcome {
    Vec3 centre;
    int flags = CharacterController::None;
    bool stepRefused = false;
  };

  Vec3 recoverFromPenetration(Vec3 centre) {
    for (int i = 0; i < 4; ++i) {
      btCollisionObject& probe = const_cast<btCollisionObject&>(self_);
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
      PenetrationQuery q(&self_);
      world_.contactTest(&probe, q);
      if (q.deepest <= 0.001f) break;
      centre += toGlm(q.push) + glm::normalize(toGlm(q.push)) * skin_;
    }
    return centre;
  }

  Outcome attempt(Vec3 centre, Vec3 motion, bool grounded, bool useStep) {
    Outcome out{centre};
    const float startY = centre.y;
    const float startFoot = centre.y - halfHeight_;
    const float rise = std::max(motion.y, 0.0f), fall = std::max(-motion.y, 0.0f);
    const Vec3 across(motion.x, 0, motion.z);
    const bool walking = glm::dot(across, across) > 1e-12f;
    const bool onFoot = grounded && motion.y <= 0;
    const float step = (useStep && onFoot && walking) ? stepOffset_ : 0;

    // Up: the rising motion, and the step that lets the sideways move clear a kerb.
    float climbed = 0;
    if (rise + step > 0) {
      const Hit h = sweep(out.centre, kUp, rise + step);
      climbed = h.hit ? std::max(h.distance - skin_, 0.0f) : rise + step;
      if (h.hit && climbed < rise) out.flags |= CharacterController::Above;
      out.centre.y += climbed;
    }
    const float stepTaken = std::max(climbed - rise, 0.0f);

    // Sides.
    out.centre = slide(out.centre, across, out.flags);

    // Down: the fall, the step given back, and on the ground a little more to keep to it.
    const float wanted = stepTaken + fall;
    const float reach = wanted + (onFoot ? stepOffset_ : 0);
    if (reach <= 0) return out;
    const Hit h = sweep(out.centre, -kUp, reach);
    if (!h.hit) {
      out.centre.y -= wanted;  // nothing within reach: the snap is not taken, the fall goes on
      return out;
    }
    const float dropped = std::max(h.distance - skin_, 0.0f);
    out.centre.y -= dropped;
    if (touchesBelow(h, out.centre)) out.flags |= CharacterController::Below;
    // A step may only land on something no higher than a step: hanging on the top edge of a
    // wall is not standing on it.
    if (stepTaken > 0 && h.point.y > startFoot + stepOffset_ + 0.01f) {
      out.stepRefused = true;
      return out;
    }
    if (walkableAt(h)) return out;
    if (stepTaken > 0 && out.centre.y > startY + 1e-3f) {
      out.stepRefused = true;
      return out;
    }
    // Too steep to stand on: what is left of the fall slides down along it.
    const float left = wanted - std::min(dropped, wanted);
    if (left > 0) {
      Vec3 along = -kUp * left;
      along -= h.normal * glm::dot(along, h.normal);
      int ignored = 0;
      out.centre = slide(out.centre, along, ignored);
    }
    return out;
  }

 private:
  Hit sweep(Vec3 from, Vec3 direction, float distance) const {
    Hit h;
    if (distance < 1e-6f) return h;
    const Vec3 to = from + direction * distance;
    const btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(to));
    SweepQuery q(&self_, a.getOrigin(), b.getOrigin());
    world_.convexSweepTest(&shape_, a, b, q, 0);
    if (!q.hasHit()) return h;
    h.hit = true;
    h.distance = float(q.m_closestHitFraction) * distance;
    h.point = toGlm(q.m_hitPointWorld);
    h.normal = glm::normalize(toGlm(q.m_hitNormalWorld));
    return h;
  }

  // Sideways along walls; up gentle slopes, along their surface.
  Vec3 slide(Vec3 centre, Vec3 motion, int& flags) const {
    Vec3 remaining = motion;
    for (int i = 0; i < 4; ++i) {
      const float len = glm::length(remaining);
      if (len < 1e-6f) break;
      const Hit h = sweep(centre, remaining / len, len);
      if (!h.hit) {
        centre += remaining;
        break;
      }
      const float moved = std::max(h.distance - skin_, 0.0f);
      centre += remaining / len * moved;
      remaining *= (len - moved) / len;
      if (h.normal.y >= minWalkableY_) {
        remaining -= h.normal * glm::dot(remaining, h.normal);
        continue;
      }
      flags |= CharacterController::Sides;
      Vec3 wall(h.normal.x, 0, h.normal.z);
      if (glm::dot(wall, wall) < 1e-8f) break;
      wall = glm::normalize(wall);
      remaining -= wall * glm::dot(remaining, wall);
    }
    return centre;
  }

  // A contact on the lower half-sphere of the capsule is "below".
  bool touchesBelow(const Hit& h, Vec3 centre) const { return h.point.y <= centre.y - footSphereDrop_ + 1e-3f; }

  // Whether the surface under a contact can be stood on. A contact on an edge (a kerb's corner)
  // has a slanted normal though the top beside it is flat, so the face is probed as well.
  bool walkableAt(const Hit& h) const {
    if (h.normal.y >= minWalkableY_) return true;
    Vec3 inward(-h.normal.x, 0, -h.normal.z);
    if (glm::dot(inward, inward) > 1e-8f) inward = glm::normalize(inward) * 0.02f;
    const Vec3 from = h.point + inward + kUp * 0.05f;
    ClosestRay ray(toBt(from), toBt(from - kUp * 0.1f));
    ray.ignore = &self_;
    castRay(world_, ray);
    return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= minWalkableY_;
  }

  btCollisionWorld& world_;
  const btCollisionObject& self_;
  const btConvexShape& shape_;
  float skin_;
  float stepOffset_;
  float minWalkableY_;
  float footSphereDrop_;  // from the capsule's centre to the centre of its lower half-sphere
  float halfHeight_;      // from the capsule's centre to its lowest point
};

}  // namespace

void CharacterController::onEnable() {
  if (Physics* p = world().service<Physics>()) p->add(*this);
}

void CharacterController::onDisable() {
  if (physics_) physics_->remove(*this);
}

int CharacterController::move(Vec3 displacement) {
  Transform& t = transform();
  const Vec3 before = t.position();
  const double dt = world().time().deltaTime;
  if (!sim_) {
    // No simulation (a test without physics): the capsule goes where it is told.
    t.setPosition(before + displacement);
    flags_ = None;
    velocity_ = dt > 0 ? displacement / float(dt) : Vec3(0);
    return flags_;
  }
  physics_->settle();
  Physics::Impl& m = physics_->impl();
  m.followTeleport(*sim_);
  btCollisionObject& co = *sim_->co;
  const Vec3 offset = t.rotation() * center;

  CapsuleMove capsule(m.dynamics, co, *this);
  const Vec3 start = capsule.recoverFromPenetration(before + offset);
  CapsuleMove::Outcome out = capsule.attempt(start, displacement, isGrounded(), true);
  if (out.stepRefused) out = capsule.attempt(start, displacement, isGrounded(), false);

  co.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(out.centre)));
  m.dynamics.updateSingleAabb(&co);
  t.setPosition(out.centre - offset);
  remember(*sim_, t);
  flags_ = out.flags;
  velocity_ = dt > 0 ? (t.position() - before) / float(dt) : Vec3(0);
  return flags_;
}

}  // namespace gh
