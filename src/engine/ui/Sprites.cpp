/*
 * Paints each sprite as a yes-or-no test of a point, sampled into one byte of coverage per texel.
 * The list in painted() is the source for both sides: allSprites() and findSprite() hand out its
 * descriptions, while spriteSheet() samples its shapes and paintSprites() copies the result into
 * the atlas. Each table is built on first use and then kept unchanged, so pointers and references
 * to it stay good. A sprite's place in the list is its slot.
 */
#include "engine/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

namespace gh {

namespace {

// Shapes are tests of a point in [-1, 1] x [-1, 1], y up.
using Shape = std::function<bool(float x, float y)>;

// Even-odd rule: each edge crossed by a ray going right from the point flips the answer, so the
// points may run either way round and the outline may be concave, as the star's is.
bool inPolygon(float x, float y, std::initializer_list<std::pair<float, float>> points) {
  bool inside = false;
  const auto* p = points.begin();
  const size_t n = points.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const auto [xi, yi] = p[i];
    const auto [xj, yj] = p[j];
    // The first test passes only when the edge's ends lie on different sides of y, which also
    // keeps a level edge from dividing by zero.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// dx and dy are how far the point lies beyond the inner box of half - radius, zero within it, so
// the circle test bites only at the corners.
bool roundedBox(float x, float y, float half, float radius) {
  const float dx = std::max(std::abs(x) - (half - radius), 0.0f), dy = std::max(std::abs(y) - (half - radius), 0.0f);
  return std::abs(x) <= half && std::abs(y) <= half && dx * dx + dy * dy <= radius * radius;
}

// width is the reach to each side, half the stroke's thickness. Clamping t to the segment gives
// round ends; the two ends must differ, or the division is by zero.
bool nearSegment(float x, float y, float ax, float ay, float bx, float by, float width) {
  const float vx = bx - ax, vy = by - ay;
  const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
  const float dx = x - (ax + t * vx), dy = y - (ay + t * vy);
  return dx * dx + dy * dy <= width * width;
}

bool arrowUp(float x, float y) {
  // The stem runs up to 0.06, just past the head's base at 0.05, so that no gap shows between
  // them.
  return inPolygon(x, y, {{-0.85f, 0.05f}, {0.85f, 0.05f}, {0, 0.95f}}) || (std::abs(x) < 0.3f && y > -0.9f && y <= 0.06f);
}

bool star(float x, float y) {
  return inPolygon(x, y, {{0.0f, 0.95f}, {0.22f, 0.3f}, {0.9f, 0.29f}, {0.35f, -0.12f}, {0.56f, -0.77f},
                          {0.0f, -0.37f}, {-0.56f, -0.77f}, {-0.35f, -0.12f}, {-0.9f, 0.29f}, {-0.22f, 0.3f}});
}

// Whether every point of the centre square [-h, h]^2 is inside the shape (or, with `inside`
// false, outside it), sampled on a fine grid.
bool allWithin(const Shape& shape, float h, bool inside) {
  // 17 x 17 points, the square's edges included.
  constexpr int kSteps = 16;
  for (int j = 0; j <= kSteps; ++j)
    for (int i = 0; i <= kSteps; ++i)
      if (shape(-h + 2 * h * float(i) / kSteps, -h + 2 * h * float(j) / kSteps) != inside) return false;
  return true;
}

struct Painted {
  SpriteInfo info;
  Shape shape;
};

const std::vector<Painted>& painted() {
  static const std::vector<Painted> sprites = [] {
    std::vector<Painted> s;
    auto add = [&](const char* name, float border, Shape shape) {
      // The centre piece's half-width in shape units: a border of 48 in a slot of 128 leaves 1 -
      // 96 / 128 = 0.25.
      const float centre = 1 - 2 * border / kSpriteSlot;
      const bool sliced = border > 0;
      // The slot is the list's size before this sprite joins it. Braced values are worked out left
      // to right, so both allWithin calls read the shape before it is moved away.
      s.push_back({{name, int(s.size()), border, sliced && allWithin(shape, centre, false), sliced && allWithin(shape, centre, true)},
                   std::move(shape)});
    };
    // The order here sets the slots, and the sheet has room for 8 columns x 3 rows = 24 of them.
    add("white", 0, [](float, float) { return true; });
    // 0.94 is the radius squared: the circle reaches to about 0.97.
    add("circle", 0, [](float x, float y) { return x * x + y * y <= 0.94f; });
    add("dot", 0, [](float x, float y) { return x * x + y * y <= 0.94f; });
    add("ring", 0, [](float x, float y) {
      const float r = std::sqrt(x * x + y * y);
      return r <= 0.97f && r >= 0.72f;
    });
    // The corners begin to curve at 0.99 - 0.62 = 0.37, outside the centre's 0.25, so the border
    // holds them whole and stretching leaves them round.
    add("roundrect", 48, [](float x, float y) { return roundedBox(x, y, 0.99f, 0.62f); });
    add("frame", 48, [](float x, float y) { return roundedBox(x, y, 0.99f, 0.62f) && !roundedBox(x, y, 0.83f, 0.48f); });
    add("arrow", 0, arrowUp);
    // The point is turned, not the arrow: the tip at (-0.95, 0) is looked up as (0, 0.95).
    add("arrowLeft", 0, [](float x, float y) { return arrowUp(y, -x); });
    add("arrowRight", 0, [](float x, float y) { return arrowUp(-y, x); });
    add("arrowDown", 0, [](float x, float y) { return arrowUp(x, -y); });
    add("vehicle", 0, [](float x, float y) { return inPolygon(x, y, {{0, 0.95f}, {0.7f, -0.8f}, {0, -0.45f}, {-0.7f, -0.8f}}); });
    add("triangle", 0, [](float x, float y) { return inPolygon(x, y, {{-0.6f, -0.85f}, {0.85f, 0}, {-0.6f, 0.85f}}); });
    add("cross", 0, [](float x, float y) {
      return (std::abs(x) < 0.32f && std::abs(y) < 0.92f) || (std::abs(y) < 0.32f && std::abs(x) < 0.92f);
    });
    add("star", 0, star);
    add("pause", 0, [](float x, float y) { return std::abs(y) < 0.8f && std::abs(std::abs(x) - 0.4f) < 0.2f; });
    add("lock", 0, [](float x, float y) {
      const float r = std::sqrt(x * x + (y - 0.15f) * (y - 0.15f));
      return (std::abs(x) < 0.7f && y > -0.9f && y < 0.15f) || (y >= 0.15f && r > 0.32f && r < 0.52f);
    });
    add("coin", 0, [](float x, float y) {
      const float r = std::sqrt(x * x + y * y);
      return r <= 0.95f && !(r > 0.62f && r < 0.74f);
    });
    add("home", 0, [](float x, float y) {
      return inPolygon(x, y, {{-0.95f, 0.05f}, {0.95f, 0.05f}, {0, 0.9f}}) ||
             (std::abs(x) < 0.65f && y > -0.9f && y <= 0.06f && !(std::abs(x) < 0.2f && y < -0.35f));
    });
    add("check", 0, [](float x, float y) {
      return nearSegment(x, y, -0.75f, 0.0f, -0.25f, -0.55f, 0.17f) || nearSegment(x, y, -0.25f, -0.55f, 0.8f, 0.7f, 0.17f);
    });
    add("gate", 0, [](float x, float y) {
      const float r = std::sqrt(x * x + y * y);
      return (r <= 0.97f && r >= 0.6f) || r < 0.25f;
    });
    add("destination", 0, [](float x, float y) {
      const float r = std::sqrt(x * x + y * y);
      return r <= 0.97f && !(r > 0.55f && r < 0.72f) &&
             !((std::abs(x) < 0.14f && std::abs(y) < 0.4f) || (std::abs(y) < 0.14f && std::abs(x) < 0.4f));
    });
    return s;
  }();
  return sprites;
}

}  // namespace

const std::vector<SpriteInfo>& allSprites() {
  static const std::vector<SpriteInfo> infos = [] {
    std::vector<SpriteInfo> v;
    for (const Painted& p : painted()) v.push_back(p.info);
    return v;
  }();
  return infos;
}

const SpriteInfo* findSprite(std::string_view name) {
  // Names match exactly, case included; an unknown one gives null.
  for (const SpriteInfo& s : allSprites())
    if (name == s.name) return &s;
  return nullptr;
}

const std::vector<uint8_t>& spriteSheet() {
  static const std::vector<uint8_t> sheet = [] {
    // Only the rows from kSpriteTop down are held, so slotY has kSpriteTop taken off below.
    std::vector<uint8_t> rows(size_t(kAtlasSize) * (kAtlasSize - kSpriteTop), 0);
    constexpr int kSamples = 2;  // per axis: enough to soften the edges
    for (const Painted& p : painted()) {
      const int x0 = slotX(p.info.slot), y0 = slotY(p.info.slot) - kSpriteTop;
      for (int j = 0; j < kSpriteSlot; ++j)
        for (int i = 0; i < kSpriteSlot; ++i) {
          int hits = 0;
          for (int sy = 0; sy < kSamples; ++sy)
            for (int sx = 0; sx < kSamples; ++sx) {
              const float x = (float(i) + (float(sx) + 0.5f) / kSamples) / kSpriteSlot * 2 - 1;
              // Rows run down the sheet but shapes have y up, hence the flip.
              const float y = 1 - (float(j) + (float(sy) + 0.5f) / kSamples) / kSpriteSlot * 2;
              hits += p.shape(x, y);
            }
          // Four samples give 0, 63, 127, 191 or 255: only a texel hit by all four is fully
          // opaque, which is what SpriteCover takes for solid.
          rows[size_t(y0 + j) * kAtlasSize + size_t(x0 + i)] = uint8_t(hits * 255 / (kSamples * kSamples));
        }
    }
    return rows;
  }();
  return sheet;
}

void paintSprites(std::vector<uint8_t>& atlas) {
  // An atlas already of full size keeps what is above kSpriteTop; bytes added to a smaller one are
  // zero.
  atlas.resize(size_t(kAtlasSize) * kAtlasSize);
  const std::vector<uint8_t>& sheet = spriteSheet();
  std::copy(sheet.begin(), sheet.end(), atlas.begin() + std::ptrdiff_t(kSpriteTop) * kAtlasSize);
}

}  // namespace gh
