// Rays through the physics world, exact against boxes.
#include <cmath>

#include "engine/physics/PhysicsInternals.h"

namespace gh::physics {

namespace {

// The slab test: where the segment from -> to (fractions 0..1) enters the box, if it does.
// A segment that starts inside does not enter it.
void rayBox(const btCollisionObject& co, const btBoxShape& box, ClosestRay& result) {
  // In the box's own frame its faces lie at plus and minus half on each axis. The transform has no
  // scale, so fractions along the segment mean the same here as in the world.
  const btTransform toLocal = co.getWorldTransform().inverse();
  const btVector3 from = toLocal * result.m_rayFromWorld;
  const btVector3 d = toLocal * result.m_rayToWorld - from;
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    // A segment parallel to this pair of faces never crosses them: it misses if it lies outside
    // them, and otherwise this axis sets no limit. This also avoids dividing by almost zero.
    if (std::abs(d[i]) < btScalar(1e-12)) {
      if (from[i] < -half[i] || from[i] > half[i]) return;
      continue;
    }
    // With half 1, a segment from -3 to 3 has d = 6 and crosses the faces at 2/6 and 4/6. Run the
    // other way, the two come out swapped and the upper face is the entry.
    btScalar tNear = (-half[i] - from[i]) / d[i], tFar = (half[i] - from[i]) / d[i];
    btScalar s = -1;  // moving up the axis, the ray comes in through the lower face
    if (tNear > tFar) {
      std::swap(tNear, tFar);
      s = 1;
    }
    // The segment is inside the box only once it is past the near face on every axis, so the
    // latest entry counts. Starting inside, no near fraction is above 0 and axis stays -1, which
    // is refused below.
    if (tNear > enter) {
      enter = tNear;
      axis = i;
      side = s;
    }
    leave = std::min(leave, tFar);
    // Leaving one pair of faces before entering another is a miss. As leave starts at 1, a box
    // beyond the segment's end is refused here too.
    if (enter > leave) return;
  }
  if (axis < 0 || enter >= result.m_closestHitFraction) return;
  btVector3 normal(0, 0, 0);
  normal[axis] = side;
  // The normal is already turned to world space, hence the true below; the null shape info makes
  // childIndex -1.
  btCollisionWorld::LocalRayResult hit(&co, nullptr, co.getWorldTransform().getBasis() * normal, enter);
  result.addSingleResult(hit, true);
}

// Receives the objects whose bounds the ray may cross and tests each one's real shape. An accepted
// hit shortens m_closestHitFraction, so the order in which they arrive does not matter.
struct RayCandidates : btBroadphaseRayCallback {
  ClosestRay& result;

  explicit RayCandidates(ClosestRay& r) : result(r) {
    const btVector3 span = r.m_rayToWorld - r.m_rayFromWorld;
    const btVector3 dir = span.normalized();
    for (int i = 0; i < 3; ++i) {
      // An axis the ray does not move along gets a huge inverse instead of a division by zero.
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // This is the segment's length, the limit of the bounds search: a span of (3, 0, 4) gives 5.
    m_lambda_max = dir.dot(span);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (result.m_closestHitFraction == 0) return false;
    const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!result.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
    const btCollisionShape* shape = co->getCollisionShape();
    // Only a bare box takes the exact test. A compound, such as a body's shape, goes whole to
    // Bullet's test.
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      rayBox(*co, *static_cast<const btBoxShape*>(shape), result);
    } else {
      const btTransform from(btQuaternion::getIdentity(), result.m_rayFromWorld);
      const btTransform to(btQuaternion::getIdentity(), result.m_rayToWorld);
      btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(co), shape, co->getWorldTransform(), result);
    }
    return true;
  }
};

}  // namespace

void castRay(const btCollisionWorld& world, ClosestRay& result) {
  RayCandidates candidates(result);
  // The cast is needed because the broadphase's rayTest is not const.
  const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(result.m_rayFromWorld, result.m_rayToWorld, candidates);
}

}  // namespace gh::physics
