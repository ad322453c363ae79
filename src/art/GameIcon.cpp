#include "art/GameIcon.h"

#include <algorithm>
#include <cmath>

#include "art/ArtPalette.h"

namespace gh {

namespace {

// The drawing in units of the tile: (0,0) top left, (1,1) bottom right. Keep it in step with
// dist/golden-hour.svg, whose 256-unit view box is this scaled by 256.
constexpr float kCorner = 0.18f;          // the tile's corner radius
constexpr float kSunX = 0.5f, kSunY = 0.5f, kSunRadius = 0.34f;
constexpr float kArm = 0.08f;             // half the width of the cross's arms
constexpr float kReach = 0.22f;           // half the length of each bar
constexpr Rgba kSkyTop = Rgba::hex(0xffc94a);
constexpr Rgba kSkyBottom = Rgba::hex(0xe8572a);

bool inTile(float x, float y) {
  const float cx = std::clamp(x, kCorner, 1 - kCorner), cy = std::clamp(y, kCorner, 1 - kCorner);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= kCorner * kCorner;
}

bool inSun(float x, float y) {
  return (x - kSunX) * (x - kSunX) + (y - kSunY) * (y - kSunY) <= kSunRadius * kSunRadius;
}

bool inCross(float x, float y) {
  const float dx = std::abs(x - kSunX), dy = std::abs(y - kSunY);
  return (dx <= kArm && dy <= kReach) || (dy <= kArm && dx <= kReach);
}

Rgba mix(Rgba a, Rgba b, float t) {
  auto channel = [t](uint8_t p, uint8_t q) { return uint8_t(std::lround(p + (q - p) * t)); };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

// The colour at one point, or nothing (alpha 0) off the tile.
Rgba colourAt(float x, float y) {
  if (!inTile(x, y)) return {0, 0, 0, 0};
  if (inCross(x, y)) return palette::kRed;
  if (inSun(x, y)) return palette::kWhite;
  return mix(kSkyTop, kSkyBottom, y);
}

}  // namespace

Picture drawGameIcon(int size) {
  size = std::max(size, 1);
  Picture icon{{size, size}, std::vector<uint8_t>(size_t(size) * size * 4)};
  // Four by four samples a pixel smooth the edges at the small sizes.
  constexpr int kSamples = 4;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Rgba c = colourAt((px + (sx + 0.5f) / kSamples) / size, (py + (sy + 0.5f) / kSamples) / size);
          const float a = c.a / 255.0f;
          sum[0] += c.r * a, sum[1] += c.g * a, sum[2] += c.b * a, sum[3] += a;
        }
      }
      uint8_t* out = &icon.rgba[(size_t(py) * size + px) * 4];
      const float coverage = sum[3] / (kSamples * kSamples);
      for (int i = 0; i < 3; ++i) out[i] = sum[3] > 0 ? uint8_t(std::lround(sum[i] / sum[3])) : 0;
      out[3] = uint8_t(std::lround(coverage * 255));
    }
  }
  return icon;
}

}  // namespace gh
