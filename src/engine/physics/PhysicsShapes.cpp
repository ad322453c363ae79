// Collision shapes from colliders, and the small Bullet helpers the physics files share.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternals.h"

namespace gh::physics {

// Scales multiply axis by axis, and the absolute value at the end makes mirrored objects give
// positive sizes: (2, 1, 1) under a parent of (-3, 1, 1) gives (6, 1, 1).
Vec3 worldScale(const GameObject& object) {
  Vec3 s = object.transform().localScale();
  for (const GameObject* p = object.parent(); p; p = p->parent()) s *= p->transform().localScale();
  return glm::abs(s);
}

GameObject* SimObject::objectOfPart(int childIndex) const {
  // Only for bodies is the index a position in colliders, which runs in compound child order. For
  // a static mesh it may be a triangle number, so other kinds, and an index of -1, answer with the
  // object itself.
  if (kind == Kind::Body && childIndex >= 0 && size_t(childIndex) < colliders.size())
    return &colliders[size_t(childIndex)]->gameObject();
  return object;
}

namespace {

ShapeHolder meshShape(const MeshCollider& mesh, Vec3 scale, bool forDynamicBody) {
  ShapeHolder h;
  // The scaled points are stored in the holder because the triangle mesh below reads them in
  // place. Moving the holder keeps the vectors' buffers where they are, but adding to them
  // afterwards could leave Bullet with stale pointers.
  for (const Vec3& v : mesh.vertices) {
    h.vertices.push_back(v.x * scale.x);
    h.vertices.push_back(v.y * scale.y);
    h.vertices.push_back(v.z * scale.z);
  }
  // Triangles naming a vertex that is not there are left out rather than read out of bounds.
  const int count = int(mesh.vertices.size());
  // One or two leftover indices are ignored: 8 indices give two triangles. Adding 2 to t, rather
  // than taking 2 from the unsigned size, keeps an empty list from wrapping round.
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    h.indices.insert(h.indices.end(), {a, b, c});
  }
  // With no usable triangle the caller still gets a valid shape, one that touches nothing, even
  // for a dynamic body that has vertices.
  if (h.indices.empty()) {
    h.shape = std::make_unique<btEmptyShape>();
    return h;
  }
  if (forDynamicBody) {
    // Bullet moves no concave meshes: a body gets the hull of the points.
    auto hull = std::make_unique<btConvexHullShape>(h.vertices.data(), count, int(3 * sizeof(btScalar)));
    // The hull took in every vertex, even those no triangle names; this drops the points that do
    // not shape it.
    hull->optimizeConvexHull();
    h.shape = std::move(hull);
    return h;
  }
  // Strides are in bytes, and the triangle count comes from the filtered indices, not from the
  // collider's own list.
  h.mesh = std::make_unique<btTriangleIndexVertexArray>(int(h.indices.size() / 3), h.indices.data(), int(3 * sizeof(int)),
                                                        count, h.vertices.data(), int(3 * sizeof(btScalar)));
  h.shape = std::make_unique<btBvhTriangleMeshShape>(h.mesh.get(), true);
  return h;
}

}  // namespace

ShapeHolder makeShape(const Collider& collider, Vec3 scale, bool forDynamicBody) {
  switch (collider.shape()) {
    case Collider::Shape::Box: {
      // The floor keeps flat boxes from having no thickness: size (10, 0, 10) at scale 1 gives
      // half extents (5, 0.001, 5).
      const Vec3 half = glm::max(static_cast<const BoxCollider&>(collider).size * scale * 0.5f, Vec3(0.001f));
      ShapeHolder h;
      h.shape = std::make_unique<btBoxShape>(toBt(half));
      return h;
    }
    case Collider::Shape::Sphere: {
      // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
      // (1, 2, 3) becomes 1.5.
      const float r = static_cast<const SphereCollider&>(collider).radius * std::max({scale.x, scale.y, scale.z});
      ShapeHolder h;
      h.shape = std::make_unique<btSphereShape>(std::max(r, 0.001f));
      return h;
    }
    case Collider::Shape::Mesh:
      return meshShape(static_cast<const MeshCollider&>(collider), scale, forDynamicBody);
  }
  return {};
}

bool ClosestRay::needsCollision(btBroadphaseProxy* proxy) const {
  // The ignored object is dropped first; the base class then applies the group and mask filter.
  return proxy->m_clientObject != ignore && ClosestRayResultCallback::needsCollision(proxy);
}

btScalar ClosestRay::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) {
  // A ray leaving a shape (starting inside it, or through a mesh's back face) has not hit it.
  const btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  // Returning the current closest fraction refuses the hit and leaves the search length unchanged.
  if (r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
  // A ray pointing down meets an upward normal with a negative dot product and counts; a normal
  // along the ray means it is going out.
  if (normal.dot(m_rayToWorld - m_rayFromWorld) >= 0) return m_closestHitFraction;
  // For a compound, Bullet passes the child's index in m_triangleIndex, which objectOfPart can
  // turn into the collider's object. Hits without shape info get -1.
  childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
}

}  // namespace gh::physics
