#include "engine/render/Frustum.h"

namespace gh {

Frustum::Frustum(const Mat4& m) {
  // Rows of the clip matrix combined (Gribb and Hartmann): -w <= x, y, z <= w.
  const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vec4& p : planes_) p /= glm::length(Vec3(p));
}

bool Frustum::intersects(const Bounds& box) const {
  if (box.empty()) return false;
  for (const Vec4& p : planes_) {
    // The corner furthest along the plane's normal.
    const Vec3 far(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y, p.z >= 0 ? box.max.z : box.min.z);
    if (glm::dot(Vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

bool Frustum::intersectsSphere(Vec3 centre, float radius) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace gh
