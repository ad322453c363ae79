// The six planes of a view, for throwing away what the camera cannot see before it is drawn.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace gh {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  // False only when the box is wholly outside one plane (so a few boxes near corners pass).
  bool intersects(const Bounds& box) const;
  bool intersectsSphere(Vec3 centre, float radius) const;

 private:
  std::array<Vec4, 6> planes_;  // inward normals: dot(n, p) + d >= 0 inside
};

}  // namespace gh
