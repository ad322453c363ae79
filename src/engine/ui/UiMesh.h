// Builds the triangles of canvases on the CPU: images (plain, sliced, filled) and texts, in
// screen pixels, ready for one draw. Kept apart from GL so that fills and layouts can be tested.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UiLayout.h"

namespace gh {

class Font;
class Image;
class Text;
struct SpriteInfo;

struct UiVertex {
  Vec2 position;  // pixels, origin bottom left
  Vec2 uv;
  Rgba colour;
};

class UiMesh {
 public:
  explicit UiMesh(const Font* font) : font_(font) {}
  void clear() {
    vertices_.clear();
    backdrop_ = {};
  }
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  // The topmost image that freezes what lies behind it (nullptr: none), and where its triangles
  // begin and end: everything before `end` is what it holds still.
  struct Backdrop {
    const Image* image = nullptr;
    size_t begin = 0, end = 0;
  };
  const Backdrop& backdrop() const { return backdrop_; }

  // Every visible image and text of a laid-out canvas, in its order.
  void addCanvas(const CanvasLayout& layout);
  // A rectangle in pixels with a sprite (nullptr: plain), for overlays such as the minimap;
  // sliced sprites keep their corners at `scale` pixels per reference unit.
  void addRect(const UiRect& pixels, const SpriteInfo* sprite, Rgba colour, float scale = 1);
  // Only the border pieces of a sliced sprite, for a backing whose middle something opaque covers.
  void addRim(const UiRect& pixels, const SpriteInfo& sprite, Rgba colour, float scale);
  // A sprite turned by `radians` about the rectangle's centre (minimap markers).
  void addTurnedRect(const UiRect& pixels, const SpriteInfo* sprite, Rgba colour, float radians);
  void addImage(const Image& image, const UiRect& pixels, Vec4 colour, float scale);
  void addText(const Text& text, const UiRect& pixels, Vec4 colour, float scale);
  // Leaves out of the quads added since vertex `from` (axis-aligned ones, as addRect makes) what
  // lies inside `hole`, where something opaque drawn over them would hide it.
  void cutOut(const UiRect& hole, size_t from);
  // One vertex of a shape of the caller's own (three make a triangle).
  void addVertex(Vec2 pixels, Vec2 uv, Rgba colour) { vertex(pixels, uv, colour); }

 private:
  void quad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Rgba c);
  // A quad of a sprite, axis-aligned with the atlas: only the parts that show, the solid ones
  // plain (a is the bottom left corner, b the top right).
  void spriteQuad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Rgba c);
  // Lays a plain rectangle over the plain one just added when it covers the same pixels (a dim
  // over a fade, both the whole screen): one layer of the two colours composed, where two would
  // cost the rasteriser every covered pixel twice. False when the last quad is not such.
  bool composedOntoLast(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Rgba c);
  void vertex(Vec2 p, Vec2 uv, Rgba c) { vertices_.push_back({p, uv, c}); }
  void rawQuad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Rgba c);
  void sliced(const UiRect& r, const SpriteInfo& s, Rgba c, float scale, bool withCentre);
  void radial(const UiRect& r, Vec2 uv0, Vec2 uv1, Rgba c, float amount, int origin, bool clockwise);

  const Font* font_;
  std::vector<UiVertex> vertices_;
  Backdrop backdrop_;
  size_t composed_ = 0;  // quads laid over the one before them
};

// The atlas rectangle of a sprite (nullptr: the plain white texel), as uv min (top left) and max.
void spriteUv(const SpriteInfo* sprite, Vec2& uvMin, Vec2& uvMax);

}  // namespace gh
