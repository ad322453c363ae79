#include "engine/render/WorldPatch.h"

#include <algorithm>
#include <cmath>

namespace gh {

namespace {

// A margin round each rectangle for the rasteriser's rounding at the edges.
constexpr int kMargin = 2;

// The screen rectangle that bounds cover, or nothing when they reach behind the eye.
std::optional<PixelRect> onScreen(const Bounds& b, const Mat4& viewProjection, PixelSize size) {
  Vec2 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
    const Vec4 clip = viewProjection * Vec4(corner, 1);
    if (clip.w <= 1e-4f) return std::nullopt;
    const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(float(size.width), float(size.height));
    lo = glm::min(lo, pixel);
    hi = glm::max(hi, pixel);
  }
  PixelRect r{int(std::floor(lo.x)) - kMargin, int(std::floor(lo.y)) - kMargin, int(std::ceil(hi.x)) + kMargin,
              int(std::ceil(hi.y)) + kMargin};
  r.x0 = std::max(r.x0, 0), r.y0 = std::max(r.y0, 0);
  r.x1 = std::min(r.x1, size.width), r.y1 = std::min(r.y1, size.height);
  return r;
}

void unite(PixelRect& into, const PixelRect& r) {
  if (r.empty()) return;
  if (into.empty()) {
    into = r;
    return;
  }
  into = {std::min(into.x0, r.x0), std::min(into.y0, r.y0), std::max(into.x1, r.x1), std::max(into.y1, r.y1)};
}

}  // namespace

bool WorldPatch::sameScene(uint64_t scene) {
  const bool same = scene == scene_;
  scene_ = scene;
  if (!same) known_ = false;
  return same;
}

std::optional<PixelRect> WorldPatch::changed(std::span<const Part> parts, const Mat4& viewProjection, PixelSize size) {
  next_.clear();
  for (const Part& p : parts) next_[p.id] = {p.look, p.bounds};
  const bool known = known_;
  std::swap(seen_, next_);  // next_ now holds the last frame's
  known_ = true;
  if (!known) return std::nullopt;
  PixelRect all;
  // Where a mesh was and is, if it changed, came or went.
  auto add = [&](const Bounds& b) {
    if (b.empty()) return true;
    const std::optional<PixelRect> r = onScreen(b, viewProjection, size);
    if (r) unite(all, *r);
    return r.has_value();
  };
  for (const auto& [id, now] : seen_) {
    const auto before = next_.find(id);
    if (before != next_.end() && before->second.look == now.look) continue;
    if (!add(now.bounds) || (before != next_.end() && !add(before->second.bounds))) return std::nullopt;
  }
  for (const auto& [id, before] : next_)
    if (!seen_.contains(id) && !add(before.bounds)) return std::nullopt;
  return all;
}

}  // namespace gh
