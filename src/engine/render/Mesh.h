// Flat-shaded triangle meshes with vertex colours, built on the CPU from primitives.
//
// Every face carries its own vertices with the face's normal, which is what gives the game its
// faceted low-poly look; the two triangles of a quad share its four corners through indices,
// which spares the software rasteriser a third of the vertex work. Static pieces merge into one
// buffer by appending transformed vertices.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace gh {

struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  // From 0xRRGGBB.
  static constexpr Rgba hex(uint32_t rgb, uint8_t alpha = 255) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
  }
  static Rgba of(Vec4 c);
  Vec4 toVec4() const { return Vec4(r, g, b, a) / 255.0f; }
  // Lighter (amount > 0) or darker (amount < 0) by a fraction of the way to white or black.
  Rgba shade(float amount) const;
  bool operator==(const Rgba&) const = default;
};

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Rgba colour;
};

struct Bounds {
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{std::numeric_limits<float>::lowest()};
  bool empty() const { return min.x > max.x; }
  void add(Vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void add(const Bounds& b) {
    if (!b.empty()) add(b.min), add(b.max);
  }
  Vec3 centre() const { return (min + max) * 0.5f; }
  Vec3 extent() const { return (max - min) * 0.5f; }
  // The box around this box moved by m.
  Bounds transformed(const Mat4& m) const;
  // This box moved by m, when m takes each axis to an axis (quarter turns, a scale, a move), so
  // that it stays the same box; an empty box otherwise.
  Bounds movedUpright(const Mat4& m) const;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  Bounds bounds;
  // Boxes the mesh fills solidly from their base up, such as the block of a building: what they
  // hide from the eye is left undrawn (see OcclusionHorizon).
  std::vector<Bounds> solids;
  // Slabs the mesh draws closed on top and round the sides, such as a road or a lawn: a look down
  // that meets one inside its footprint meets something drawn (see GroundCover).
  std::vector<Bounds> floors;

  size_t triangles() const { return indices.size() / 3; }
  // Appends other with every vertex moved by m and tinted by tint. Its solids and floors come
  // along where m keeps them upright boxes.
  void append(const MeshData& other, const Mat4& m, Vec4 tint = Vec4(1));
};

// Appends primitives to a mesh. Shapes are placed in the builder's current frame (setFrame),
// so a part of a model can be built where it belongs.
class MeshBuilder {
 public:
  // Past mostVertices the builder adds nothing more and says so (overBudget): a mesh asked for
  // by scene data never grows past its budget, however large its numbers. A counting builder
  // only counts the vertices it would add (at least as many as a real one adds).
  enum class Mode { Build, Count };
  explicit MeshBuilder(MeshData& out, size_t mostVertices = std::numeric_limits<size_t>::max(), Mode mode = Mode::Build)
      : out_(out), mostVertices_(mostVertices), mode_(mode) {}
  bool overBudget() const { return overBudget_; }
  size_t counted() const { return counted_; }

  void setFrame(const Mat4& m) { frame_ = m; }
  const Mat4& frame() const { return frame_; }

  void triangle(Vec3 a, Vec3 b, Vec3 c, Rgba colour);
  // a, b, c, d counter-clockwise seen from the front.
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgba colour);
  // An axis-aligned box (in the frame) around centre; the top face may take its own colour.
  void box(Vec3 centre, Vec3 size, Rgba colour);
  void box(Vec3 centre, Vec3 size, Rgba sides, Rgba top);
  // A box standing on something, so without the bottom face that nobody sees: on the software
  // rasteriser every triangle costs, seen or not.
  void standingBox(Vec3 centre, Vec3 size, Rgba colour) { standingBox(centre, size, colour, colour); }
  void standingBox(Vec3 centre, Vec3 size, Rgba sides, Rgba top);
  // Declares that the box around centre is solid: a wall or a block that nothing shows through.
  void solid(Vec3 centre, Vec3 size);
  // Declares that the box around centre is a floor: closed on top and round its sides.
  void floor(Vec3 centre, Vec3 size);
  // An upright prism of `sides` faces from base to base + height along y, with its end caps
  // (or without the bottom one, for a post standing on the ground).
  enum class Ends { Both, TopOnly };
  void cylinder(Vec3 base, float radius, float height, int sides, Rgba colour, Ends ends = Ends::Both);
  // A cylinder lying along x (wheels, axles).
  void cylinderX(Vec3 centre, float radius, float width, int sides, Rgba colour);
  void cone(Vec3 base, float radius, float height, int sides, Rgba colour);
  // A low-poly ball: `rings` bands of `segments` faces.
  void sphere(Vec3 centre, float radius, int rings, int segments, Rgba colour);
  // A flat disc facing up (+y).
  void disc(Vec3 centre, float radius, int sides, Rgba colour);
  // A flat ring facing up, between inner and outer radius.
  void ring(Vec3 centre, float inner, float outer, int sides, Rgba colour);

 private:
  // A flat face: a fan of triangles over corners that lie in one plane.
  void face(std::initializer_list<Vec3> corners, Rgba colour);
  Vec3 place(Vec3 p) const { return Vec3(frame_ * Vec4(p, 1)); }
  MeshData& out_;
  Mat4 frame_{1};
  size_t mostVertices_;
  Mode mode_;
  size_t counted_ = 0;
  bool overBudget_ = false;
};

}  // namespace gh
