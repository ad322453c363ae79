#include "engine/ui/SpriteCover.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/ui/Sprites.h"

namespace gh {

namespace {

// Splitting a rectangle costs the rasteriser a few more triangles to set up, so only a uniform
// part at least this many texels large is worth taking out, and only this many times over.
constexpr int kLeastPart = 192;
constexpr int kSplits = 3;

// A texel is taken as solid (or clear) only when its neighbours are too: where a pixel's centre
// falls on the border between two texels, the rasteriser may fetch either, and both must draw
// the same.
enum Safe : uint8_t { kSolid = 1, kClear = 2 };

// Worked out for a slot of the sheet the first time one of its texels is asked about; a pixel
// centre inside a slot's quad never samples beyond the slot.
uint8_t safeAt(int x, int y) {
  static std::vector<std::vector<uint8_t>> slots(size_t(kAtlasSize / kSpriteSlot) * ((kAtlasSize - kSpriteTop) / kSpriteSlot));
  const int column = x / kSpriteSlot, row = (y - kSpriteTop) / kSpriteSlot;
  std::vector<uint8_t>& safe = slots[size_t(row) * (kAtlasSize / kSpriteSlot) + size_t(column)];
  if (safe.empty()) {
    const std::vector<uint8_t>& sheet = spriteSheet();
    const int left = column * kSpriteSlot, top = row * kSpriteSlot, last = kSpriteSlot - 1;
    safe.assign(size_t(kSpriteSlot) * kSpriteSlot, 0);
    for (int j = 0; j < kSpriteSlot; ++j)
      for (int i = 0; i < kSpriteSlot; ++i) {
        bool solid = true, clear = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = left + std::clamp(i + dx, 0, last), ny = top + std::clamp(j + dy, 0, last);
            const uint8_t t = sheet[size_t(ny) * kAtlasSize + size_t(nx)];
            solid = solid && t == 255;
            clear = clear && t == 0;
          }
        safe[size_t(j) * kSpriteSlot + size_t(i)] = uint8_t((solid ? kSolid : 0) | (clear ? kClear : 0));
      }
  }
  return safe[size_t((y - kSpriteTop) % kSpriteSlot) * kSpriteSlot + size_t(x % kSpriteSlot)];
}

bool isClear(int x, int y) { return safeAt(x, y) & kClear; }
bool isSolid(int x, int y) { return safeAt(x, y) & kSolid; }

// The smallest rectangle within r holding every texel that is not safely clear; empty if none.
TexelRect shownPart(const TexelRect& r) {
  TexelRect b{r.x1, r.y1, r.x0, r.y0};
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x)
      if (!isClear(x, y)) {
        b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x + 1);
        b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y + 1);
      }
  return b.x0 < b.x1 ? b : TexelRect{};
}

int area(const TexelRect& r) { return std::max(0, r.x1 - r.x0) * std::max(0, r.y1 - r.y0); }

// The largest rectangle within r whose texels all pass `uniform` (the histogram method, row by row).
template <class Test>
TexelRect largestWhere(const TexelRect& r, Test uniform) {
  const int w = r.x1 - r.x0;
  std::vector<int> heights(size_t(w), 0), stack;
  TexelRect best;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int i = 0; i < w; ++i) heights[size_t(i)] = uniform(r.x0 + i, y) ? heights[size_t(i)] + 1 : 0;
    stack.clear();
    for (int i = 0; i <= w; ++i) {
      const int h = i < w ? heights[size_t(i)] : 0;
      while (!stack.empty() && heights[size_t(stack.back())] >= h) {
        const int top = heights[size_t(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const TexelRect found{r.x0 + left, y + 1 - top, r.x0 + i, y + 1};
        if (area(found) > area(best)) best = found;
      }
      stack.push_back(i);
    }
  }
  return best;
}

void split(const TexelRect& r, int splits, std::vector<TexelRect>& out) {
  const TexelRect shown = shownPart(r);
  if (area(shown) == 0) return;
  const TexelRect solid = largestWhere(shown, isSolid);
  if (area(solid) == area(shown)) {
    out.push_back({shown.x0, shown.y0, shown.x1, shown.y1, Cover::Solid});
    return;
  }
  const TexelRect clear = splits > 0 ? largestWhere(shown, isClear) : TexelRect{};
  const TexelRect& part = area(solid) >= area(clear) ? solid : clear;
  if (splits == 0 || area(part) < kLeastPart) {
    out.push_back(shown);
    return;
  }
  if (&part == &solid) out.push_back({solid.x0, solid.y0, solid.x1, solid.y1, Cover::Solid});
  // What is left: the bands above and below the part, the whole width, and those beside it.
  const TexelRect rest[4] = {{shown.x0, shown.y0, shown.x1, part.y0},
                             {shown.x0, part.y1, shown.x1, shown.y1},
                             {shown.x0, part.y0, part.x0, part.y1},
                             {part.x1, part.y0, shown.x1, part.y1}};
  for (const TexelRect& band : rest)
    if (area(band) > 0) split(band, splits - 1, out);
}

}  // namespace

const std::vector<TexelRect>& coverOf(int x0, int y0, int x1, int y1) {
  static std::unordered_map<uint64_t, std::vector<TexelRect>> kept;
  const uint64_t key = uint64_t(x0) | uint64_t(y0) << 16 | uint64_t(x1) << 32 | uint64_t(y1) << 48;
  if (auto found = kept.find(key); found != kept.end()) return found->second;
  // Stretches are few (each sprite's pieces at the sizes the screen shows them); a screen that
  // keeps changing size must not make the kept ones grow without end.
  if (kept.size() > 4096) kept.clear();
  std::vector<TexelRect>& parts = kept[key];
  const TexelRect whole{x0, y0, x1, y1};
  const bool inOneSlot = x0 >= 0 && y0 >= kSpriteTop && x1 <= kAtlasSize && y1 <= kAtlasSize && x0 < x1 && y0 < y1 &&
                         x0 / kSpriteSlot == (x1 - 1) / kSpriteSlot && (y0 - kSpriteTop) / kSpriteSlot == (y1 - 1 - kSpriteTop) / kSpriteSlot;
  if (!inOneSlot)
    parts.push_back(whole);
  else
    split(whole, kSplits, parts);
  return parts;
}

}  // namespace gh
