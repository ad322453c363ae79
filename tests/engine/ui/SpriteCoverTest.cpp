// A sprite's quad comes apart into the parts that show, solid ones plain and clear ones left out,
// and not a pixel changes for it.
#include <gmock/gmock.h>

#include <cmath>

#include "engine/ui/Sprites.h"
#include "engine/ui/UiMesh.h"

using namespace gh;

namespace {

// The coverage a mesh of axis-aligned quads paints over a clear canvas, as the rasteriser draws
// it: each pixel whose centre a quad holds takes the nearest texel of the atlas under it.
std::vector<double> painted(const std::vector<UiVertex>& vertices, int size) {
  std::vector<double> canvas(size_t(size) * size, 0);
  const std::vector<uint8_t>& sheet = spriteSheet();
  for (size_t q = 0; q + 5 < vertices.size(); q += 6) {
    const UiVertex &a = vertices[q], &b = vertices[q + 2];
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        if (px < a.position.x || px >= b.position.x || py < a.position.y || py >= b.position.y) continue;
        const double u = a.uv.x + (px - a.position.x) / (b.position.x - a.position.x) * (b.uv.x - a.uv.x);
        const double v = a.uv.y + (py - a.position.y) / (b.position.y - a.position.y) * (b.uv.y - a.uv.y);
        const int tx = int(std::floor(u * kAtlasSize)), ty = int(std::floor(v * kAtlasSize));
        const double alpha = sheet[size_t(ty - kSpriteTop) * kAtlasSize + size_t(tx)] / 255.0;
        double& c = canvas[size_t(y) * size + size_t(x)];
        c = c * (1 - alpha) + alpha;
      }
  }
  return canvas;
}

// What a sliced sprite shows when stretched over r: its corners kept at `border` pixels, the edges
// and the middle stretched, each pixel the nearest texel.
std::vector<double> slicedLook(const SpriteInfo& s, const UiRect& r, float border, int size) {
  std::vector<double> canvas(size_t(size) * size, 0);
  const std::vector<uint8_t>& sheet = spriteSheet();
  Vec2 uvMin, uvMax;
  spriteUv(&s, uvMin, uvMax);
  auto texel = [&](double p, double lo, double hi, double t0, double t1) {
    const double edge = t1 > t0 ? s.border : -s.border;  // texels
    if (p < lo + border) return t0 + (p - lo) / border * edge;
    if (p >= hi - border) return t1 - (hi - p) / border * edge;
    return t0 + edge + (p - lo - border) / (hi - lo - 2 * border) * (t1 - t0 - 2 * edge);
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      if (px < r.min.x || px >= r.max.x || py < r.min.y || py >= r.max.y) continue;
      const bool middle = px >= r.min.x + border && px < r.max.x - border && py >= r.min.y + border && py < r.max.y - border;
      if (middle && s.hollow) continue;
      const double tx = texel(px, r.min.x, r.max.x, uvMin.x * kAtlasSize, uvMax.x * kAtlasSize);
      // v runs down the atlas while y runs up the screen.
      const double ty = texel(py, r.min.y, r.max.y, uvMax.y * kAtlasSize, uvMin.y * kAtlasSize);
      // A centre on the border of two texels may fetch either, as the rasteriser's rounding goes.
      auto onBorder = [](double t) { return std::abs(t - std::round(t)) < 1e-3; };
      const bool either = !middle && (onBorder(tx) || onBorder(ty));
      const double alpha = middle && s.solid ? 1 : sheet[size_t(int(std::floor(ty)) - kSpriteTop) * kAtlasSize + size_t(std::floor(tx))] / 255.0;
      canvas[size_t(y) * size + size_t(x)] = either ? std::nan("") : alpha;
    }
  return canvas;
}

// Pixels that differ; one that `expected` leaves open (NaN) may show anything.
int differing(const std::vector<double>& a, const std::vector<double>& expected) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += !std::isnan(expected[i]) && std::abs(a[i] - expected[i]) > 1e-9;
  return n;
}

double painted(const std::vector<UiVertex>& vertices) {
  double area = 0;
  for (size_t q = 0; q + 5 < vertices.size(); q += 6) {
    const Vec2 d = vertices[q + 2].position - vertices[q].position;
    area += double(d.x) * d.y;
  }
  return area;
}

}  // namespace

TEST(SpriteParts, EverySpriteLooksAsItsWholeQuadWouldWhereverAndHoweverLargeItIsDrawn) {
  const Rgba white = Rgba::hex(0xffffff);
  for (const SpriteInfo& s : allSprites()) {
    if (s.border > 0) continue;
    for (const float size : {18.3f, 40.0f, 64.0f, 97.6f, 150.2f})
      for (const float offset : {0.21f, 0.64f}) {
        const UiRect r{Vec2(offset + 1, 2 - offset), Vec2(offset + 1, 2 - offset) + size};
        UiMesh parts(nullptr), whole(nullptr);
        parts.addRect(r, &s, white);
        whole.addTurnedRect(r, &s, white, 0);
        const int canvas = int(size) + 4;
        EXPECT_EQ(differing(painted(parts.vertices(), canvas), painted(whole.vertices(), canvas)), 0)
            << s.name << " at " << size << " px, offset " << offset;
      }
  }
}

TEST(SpriteParts, SlicedSpritesKeepTheirLookAndLeaveTheirClearTexelsOut) {
  const Rgba white = Rgba::hex(0xffffff);
  for (const char* name : {"roundrect", "frame"}) {
    const SpriteInfo& s = *findSprite(name);
    for (const float scale : {0.4f, 1.0f, 1.7f})
      for (const Vec2 size : {Vec2(140, 140), Vec2(110.4f, 70.3f), Vec2(230, 42)}) {
        const UiRect r{Vec2(1.3f, 2.6f), Vec2(1.3f, 2.6f) + size};
        UiMesh mesh(nullptr);
        mesh.addRect(r, &s, white, scale);
        const float border = std::min({s.border * 0.5f * scale, size.x * 0.5f, size.y * 0.5f});
        const int canvas = int(std::max(size.x, size.y)) + 6;
        EXPECT_EQ(differing(painted(mesh.vertices(), canvas), slicedLook(s, r, border, canvas)), 0)
            << name << " " << size.x << "x" << size.y << " at scale " << scale;
      }
  }
  // The frame's ring is a fifth of its rim pieces' area: the rest is clear and not drawn at all.
  UiMesh frame(nullptr);
  frame.addRect({{0, 0}, {140, 140}}, findSprite("frame"), white, 1);
  EXPECT_LT(painted(frame.vertices()), (140 * 140 - 92 * 92) * 0.5);
}
