/*
 * Builds flat-shaded meshes and merges them. Every MeshBuilder shape breaks down into triangles
 * and quads that end in face, which checks the vertex budget, applies the frame and derives one
 * normal from the corner order. Solid and floor boxes are recorded apart from the triangles and
 * survive only transforms that keep them upright. MeshData::append then joins a finished mesh to
 * another, moving vertices, normals and boxes together.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace gh {

namespace {
constexpr float kTau = 6.28318530718f;
// Clamping comes first because the cast wraps: 1.2 would become 306 and be stored as 50. Rounding
// takes 0.5 to 128.
uint8_t channel(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Rgba Rgba::of(Vec4 c) { return {channel(c.x), channel(c.y), channel(c.z), channel(c.w)}; }

Rgba Rgba::shade(float amount) const {
  const Vec4 c = toVec4();
  const Vec3 target = amount > 0 ? Vec3(1) : Vec3(0);
  // Alpha stays as it was. With amount -0.3 a channel of 200 moves 30% of the way to black, giving
  // 140.
  const Vec3 rgb = glm::mix(Vec3(c), target, std::abs(amount));
  return of(Vec4(rgb, c.w));
}

Bounds Bounds::transformed(const Mat4& m) const {
  Bounds out;
  // An empty box holds extreme float limits, whose moved corners would mean nothing.
  if (empty()) return out;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose min or max for each axis: i = 5 takes max.x, min.y and max.z.
    const Vec3 corner(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
    out.add(Vec3(m * Vec4(corner, 1)));
  }
  return out;
}

Bounds Bounds::movedUpright(const Mat4& m) const {
  // Any other turn makes the box round the moved corners larger than the moved box, which would
  // hide or cover more than the box does: each axis must go to an axis.
  for (int axis = 0; axis < 3; ++axis) {
    const Vec3 to = glm::abs(Vec3(m[axis]));
    const float along = std::max({to.x, to.y, to.z});
    // When an axis lands on an axis, one component holds the whole sum. A 45 degree turn gives
    // 0.707 + 0.707 against 0.707 and is refused; the small slack lets through the rounding left
    // in a quarter turn's sines.
    if (to.x + to.y + to.z > along * 1.0005f) return {};
  }
  return transformed(m);
}

void MeshData::append(const MeshData& other, const Mat4& m, Vec4 tint) {
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 turns
  // the direction (1, 1, 0) into (0.5, 1, 0), still at right angles to the stretched surface. It
  // needs m to be invertible, and the lengths are restored for each vertex below.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  const bool tinted = tint != Vec4(1);
  const uint32_t base = uint32_t(vertices.size());
  // Sized once per call, but growing geometrically: the moving batch appends hundreds of small
  // meshes a frame, and an exact reserve would copy the whole batch on every one of them.
  const size_t firstIndex = indices.size();
  indices.resize(firstIndex + other.indices.size());
  uint32_t* outIndex = indices.data() + firstIndex;
  // Indices in other count from its own first vertex, so with 8 vertices already here its index 0
  // becomes 8.
  for (uint32_t i : other.indices) *outIndex++ = base + i;
  vertices.resize(base + other.vertices.size());
  Vertex* out = vertices.data() + base;
  const glm::mat3 turn(m);
  const Vec3 move(m[3]);
  // Starts from the present bounds, so the result covers both meshes; the limits of an empty box
  // give way to the first point.
  Vec3 low = bounds.min, high = bounds.max;
  for (const Vertex& v : other.vertices) {
    const Vec3 p = turn * v.position + move;
    *out++ = {p, glm::normalize(normalMatrix * v.normal), tinted ? Rgba::of(v.colour.toVec4() * tint) : v.colour};
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  if (!other.vertices.empty()) bounds = {low, high};
  auto moveBoxes = [&m](const std::vector<Bounds>& from, std::vector<Bounds>& to) {
    for (const Bounds& box : from)
      if (const Bounds moved = box.movedUpright(m); !moved.empty()) to.push_back(moved);
  };
  moveBoxes(other.solids, solids);
  moveBoxes(other.floors, floors);
}

namespace {
// A box that the frame tilts is dropped without notice, while the triangles drawn in that frame
// remain.
void declareBox(const Mat4& frame, Vec3 centre, Vec3 size, std::vector<Bounds>& boxes) {
  const Bounds box{centre - size * 0.5f, centre + size * 0.5f};
  if (const Bounds moved = box.movedUpright(frame); !moved.empty()) boxes.push_back(moved);
}
}  // namespace

void MeshBuilder::solid(Vec3 centre, Vec3 size) { declareBox(frame_, centre, size, out_.solids); }
void MeshBuilder::floor(Vec3 centre, Vec3 size) { declareBox(frame_, centre, size, out_.floors); }

void MeshBuilder::face(std::initializer_list<Vec3> corners, Rgba colour) {
  // Faces are refused whole, and the first refusal is final. With a budget of 11, two quads count
  // 8, a third would make 12 and is refused, and from then on even a triangle that would fit is
  // turned away.
  if (overBudget_ || counted_ + corners.size() > mostVertices_) {
    overBudget_ = true;
    return;
  }
  // Counted before the mode and the degenerate test, so a counting builder and a real one reach
  // the budget at the same face.
  counted_ += corners.size();
  if (mode_ == Mode::Count) return;
  const Vec3* p = corners.begin();
  const Vec3 a = place(p[0]), b = place(p[1]), c = place(p[2]);
  // Uses the placed corners, so the normal already follows the frame's turn and scale.
  // Counter-clockwise corners point it at the viewer.
  Vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  // A quad whose first three corners lie on one line is dropped whole, even if the fourth is off
  // it.
  if (length < 1e-12f) return;  // degenerate: nothing to see
  n /= length;
  const uint32_t base = uint32_t(out_.vertices.size());
  for (Vec3 corner : corners) {
    const Vec3 q = place(corner);
    out_.vertices.push_back({q, n, colour});
    out_.bounds.add(q);
  }
  // The fan shares the first corner: a quad becomes 0, 1, 2 and 0, 2, 3. Corners must therefore go
  // round a convex outline.
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) out_.indices.insert(out_.indices.end(), {base, base + i, base + i + 1});
}

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Rgba colour) { face({a, b, c}, colour); }

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgba colour) { face({a, b, c, d}, colour); }

void MeshBuilder::box(Vec3 centre, Vec3 size, Rgba colour) { box(centre, size, colour, colour); }

void MeshBuilder::box(Vec3 centre, Vec3 size, Rgba sides, Rgba top) {
  standingBox(centre, size, sides, top);
  const Vec3 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
  // Wound so that the normal points down; the bottom is darker than the sides.
  quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, sides.shade(-0.3f));  // -y
}

void MeshBuilder::standingBox(Vec3 centre, Vec3 size, Rgba sides, Rgba top) {
  const Vec3 h = size * 0.5f;
  const Vec3 lo = centre - h, hi = centre + h;
  // Corners 0 to 3 go round the -z face and 4 to 7 repeat them at +z. Each quad below lists its
  // corners so that its normal points outward.
  const Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                     {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  quad(p[1], p[0], p[3], p[2], sides);  // -z
  quad(p[4], p[5], p[6], p[7], sides);  // +z
  quad(p[0], p[4], p[7], p[3], sides);  // -x
  quad(p[5], p[1], p[2], p[6], sides);  // +x
  quad(p[3], p[7], p[6], p[2], top);    // +y
}

// Angles run from +z towards +x, which makes the side quads face outward. Each side counts 10
// vertices, or 7 without the bottom cap, so 8 sides take 80 or 56 of the budget.
void MeshBuilder::cylinder(Vec3 base, float radius, float height, int sides, Rgba colour, Ends ends) {
  const Vec3 up(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    const float a0 = kTau * float(i) / float(sides), a1 = kTau * float(i + 1) / float(sides);
    const Vec3 d0(std::sin(a0) * radius, 0, std::cos(a0) * radius), d1(std::sin(a1) * radius, 0, std::cos(a1) * radius);
    quad(base + d0, base + d1, base + d1 + up, base + d0 + up, colour);
    triangle(base + up, base + d0 + up, base + d1 + up, colour.shade(0.08f));
    // The rim corners are swapped compared with the top cap, which turns this one down.
    if (ends == Ends::Both) triangle(base, base + d1, base + d0, colour);
  }
}

void MeshBuilder::cylinderX(Vec3 centre, float radius, float width, int sides, Rgba colour) {
  const Vec3 half(width * 0.5f, 0, 0);
  for (int i = 0; i < sides; ++i) {
    const float a0 = kTau * float(i) / float(sides), a1 = kTau * float(i + 1) / float(sides);
    // The circle runs from +y to +z, so the same corner order as a cap facing +x needs here is
    // reversed for the one facing -x.
    const Vec3 d0(0, std::cos(a0) * radius, std::sin(a0) * radius), d1(0, std::cos(a1) * radius, std::sin(a1) * radius);
    quad(centre - half + d0, centre - half + d1, centre + half + d1, centre + half + d0, colour);
    triangle(centre + half, centre + half + d0, centre + half + d1, colour.shade(0.15f));
    triangle(centre - half, centre - half + d1, centre - half + d0, colour.shade(0.15f));
  }
}

void MeshBuilder::cone(Vec3 base, float radius, float height, int sides, Rgba colour) {
  const Vec3 tip = base + Vec3(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    const float a0 = kTau * float(i) / float(sides), a1 = kTau * float(i + 1) / float(sides);
    const Vec3 d0(std::sin(a0) * radius, 0, std::cos(a0) * radius), d1(std::sin(a1) * radius, 0, std::cos(a1) * radius);
    triangle(base + d0, base + d1, tip, colour);
    triangle(base, base + d1, base + d0, colour.shade(-0.2f));
  }
}

void MeshBuilder::sphere(Vec3 centre, float radius, int rings, int segments, Rgba colour) {
  auto point = [&](int ring, int seg) {
    const float polar = 3.14159265f * float(ring) / float(rings);
    const float azimuth = kTau * float(seg) / float(segments);
    return centre + radius * Vec3(std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth));
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const Vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
      // At the poles one edge of the patch shrinks to a point. In the last ring b and c meet, so a
      // quad there would get no usable normal from its first three corners; the triangle uses d
      // instead. At least 2 rings are needed to enclose anything.
      if (r == 0)
        triangle(a, b, c, colour);
      else if (r == rings - 1)
        triangle(a, b, d, colour);
      else
        quad(a, b, c, d, colour);
    }
}

void MeshBuilder::disc(Vec3 centre, float radius, int sides, Rgba colour) {
  for (int i = 0; i < sides; ++i) {
    const float a0 = kTau * float(i) / float(sides), a1 = kTau * float(i + 1) / float(sides);
    // Each slice has its own copy of the centre, and there is no underside.
    triangle(centre, centre + Vec3(std::sin(a0), 0, std::cos(a0)) * radius,
             centre + Vec3(std::sin(a1), 0, std::cos(a1)) * radius, colour);
  }
}

void MeshBuilder::ring(Vec3 centre, float inner, float outer, int sides, Rgba colour) {
  for (int i = 0; i < sides; ++i) {
    const float a0 = kTau * float(i) / float(sides), a1 = kTau * float(i + 1) / float(sides);
    const Vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    // Goes outward before advancing round the circle, which faces the ring up; an inner radius
    // larger than outer would turn it down, and equal radii add no triangles.
    quad(centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, centre + d1 * inner, colour);
  }
}

}  // namespace gh
