#include "engine/ui/SpriteCover.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/ui/Sprites.h"

namespace gh {

namespace {

// A uniform part is worth taking out only when it is at least this many texels large.
constexpr int kLeastPart = 192;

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


int area(const TexelRect& r) { return std::max(0, r.x1 - r.x0) * std::max(0, r.y1 - r.y0); }

// One stretch of the sheet being taken apart: its texels' safe classes copied out once, and what
// each rectangle holds found once, since the finer ways of coming apart look at the same ones.
class Stretch {
 public:
  explicit Stretch(const TexelRect& whole) : whole_(whole), width_(whole.x1 - whole.x0) {
    safe_.resize(size_t(area(whole)));
    for (int y = whole.y0; y < whole.y1; ++y)
      for (int x = whole.x0; x < whole.x1; ++x) safe_[index(x, y)] = safeAt(x, y);
  }

  void split(const TexelRect& r, int splits, std::vector<TexelRect>& out) {
    const Held& held = heldBy(r);
    const TexelRect& shown = held.shown;
    if (area(shown) == 0) return;
    if (area(held.solid) == area(shown)) {
      out.push_back({shown.x0, shown.y0, shown.x1, shown.y1, Cover::Solid});
      return;
    }
    const bool solidPart = area(held.solid) >= area(held.clear);
    const TexelRect& part = solidPart ? held.solid : held.clear;
    if (splits == 0 || area(part) < kLeastPart) {
      out.push_back(shown);
      return;
    }
    if (solidPart) out.push_back({part.x0, part.y0, part.x1, part.y1, Cover::Solid});
    // What is left: the bands above and below the part, the whole width, and those beside it.
    const TexelRect rest[4] = {{shown.x0, shown.y0, shown.x1, part.y0},
                               {shown.x0, part.y1, shown.x1, shown.y1},
                               {shown.x0, part.y0, part.x0, part.y1},
                               {part.x1, part.y0, shown.x1, part.y1}};
    for (const TexelRect& band : rest)
      if (area(band) > 0) split(band, splits - 1, out);
  }

 private:
  // Within a rectangle: the least one round what is not safely clear, and the largest safely
  // solid and safely clear ones within that.
  struct Held {
    TexelRect shown, solid, clear;
  };

  size_t index(int x, int y) const { return size_t(y - whole_.y0) * size_t(width_) + size_t(x - whole_.x0); }

  const Held& heldBy(const TexelRect& r) {
    const uint64_t key = uint64_t(r.x0) | uint64_t(r.y0) << 16 | uint64_t(r.x1) << 32 | uint64_t(r.y1) << 48;
    if (auto found = held_.find(key); found != held_.end()) return found->second;
    Held& h = held_[key];
    h.shown = {r.x1, r.y1, r.x0, r.y0};
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x)
        if (!(safe_[index(x, y)] & kClear)) {
          h.shown.x0 = std::min(h.shown.x0, x), h.shown.x1 = std::max(h.shown.x1, x + 1);
          h.shown.y0 = std::min(h.shown.y0, y), h.shown.y1 = std::max(h.shown.y1, y + 1);
        }
    if (h.shown.x0 >= h.shown.x1) {
      h.shown = {};
      return h;
    }
    h.solid = largestWhere(h.shown, kSolid);
    h.clear = largestWhere(h.shown, kClear);
    return h;
  }

  // The largest rectangle within r whose texels are all of the class (the histogram method).
  TexelRect largestWhere(const TexelRect& r, uint8_t safeClass) {
    const int w = r.x1 - r.x0;
    heights_.assign(size_t(w), 0);
    TexelRect best;
    for (int y = r.y0; y < r.y1; ++y) {
      for (int i = 0; i < w; ++i) heights_[size_t(i)] = (safe_[index(r.x0 + i, y)] & safeClass) ? heights_[size_t(i)] + 1 : 0;
      stack_.clear();
      for (int i = 0; i <= w; ++i) {
        const int h = i < w ? heights_[size_t(i)] : 0;
        while (!stack_.empty() && heights_[size_t(stack_.back())] >= h) {
          const int top = heights_[size_t(stack_.back())];
          stack_.pop_back();
          const int left = stack_.empty() ? 0 : stack_.back() + 1;
          const TexelRect found{r.x0 + left, y + 1 - top, r.x0 + i, y + 1};
          if (area(found) > area(best)) best = found;
        }
        stack_.push_back(i);
      }
    }
    return best;
  }

  TexelRect whole_;
  int width_;
  std::vector<uint8_t> safe_;
  std::unordered_map<uint64_t, Held> held_;
  std::vector<int> heights_, stack_;
};

}  // namespace

const CoverChoices& coversOf(int x0, int y0, int x1, int y1) {
  static std::unordered_map<uint64_t, CoverChoices> kept;
  const uint64_t key = uint64_t(x0) | uint64_t(y0) << 16 | uint64_t(x1) << 32 | uint64_t(y1) << 48;
  if (auto found = kept.find(key); found != kept.end()) return found->second;
  // Stretches are few (each sprite's pieces at the sizes the screen shows them); a screen that
  // keeps changing size must not make the kept ones grow without end.
  if (kept.size() > 4096) kept.clear();
  CoverChoices& choices = kept[key];
  const TexelRect whole{x0, y0, x1, y1};
  const bool inOneSlot = x0 >= 0 && y0 >= kSpriteTop && x1 <= kAtlasSize && y1 <= kAtlasSize && x0 < x1 && y0 < y1 &&
                         x0 / kSpriteSlot == (x1 - 1) / kSpriteSlot && (y0 - kSpriteTop) / kSpriteSlot == (y1 - 1 - kSpriteTop) / kSpriteSlot;
  if (!inOneSlot) {
    for (std::vector<TexelRect>& parts : choices) parts.push_back(whole);
    return choices;
  }
  Stretch stretch(whole);
  for (int level = 0; level < kCoverLevels; ++level) stretch.split(whole, level, choices[size_t(level)]);
  return choices;
}

}  // namespace gh
