#include "engine/render/OcclusionHorizon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace gh {

namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kWedge = 2 * kPi / float(OcclusionHorizon::kWedges);
// Directions are rounded against the occluder and in favour of the target by this much, so that
// a ray grazing a corner never counts as blocked.
constexpr float kAngleSlack = 1e-4f;

bool standsOver(const Bounds& b, Vec3 eye) {
  return eye.x >= b.min.x && eye.x <= b.max.x && eye.z >= b.min.z && eye.z <= b.max.z;
}

float directionOf(float dx, float dz) { return std::atan2(dz, dx); }

int wedgeIndex(int k) { return ((k % OcclusionHorizon::kWedges) + OcclusionHorizon::kWedges) % OcclusionHorizon::kWedges; }

float wrapToPi(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a <= -kPi) a += 2 * kPi;
  return a;
}

float middleDirection(const Bounds& b, Vec3 eye) { return directionOf(b.centre().x - eye.x, b.centre().z - eye.z); }

// The directions from the eye that pass over the footprint, as an interval that may run past
// ±pi. The eye must not stand over the footprint, so the interval is under a half turn.
struct Span {
  float from, to;
};

// The span round the direction of the footprint's middle that its corners' directions cover.
Span spanOf(float middle, const std::array<float, 4>& corners) {
  float lo = 0, hi = 0;
  for (float corner : corners) {
    const float d = wrapToPi(corner - middle);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  return {middle + lo, middle + hi};
}

// The direction of the edge between wedge k - 1 and wedge k, worked out once.
Vec2 wedgeEdge(int k) {
  static const std::array<Vec2, OcclusionHorizon::kWedges> edges = [] {
    std::array<Vec2, OcclusionHorizon::kWedges> e;
    for (int i = 0; i < OcclusionHorizon::kWedges; ++i) {
      const float a = -kPi + float(i) * kWedge;
      e[size_t(i)] = {std::cos(a), std::sin(a)};
    }
    return e;
  }();
  return edges[size_t(wedgeIndex(k))];
}

// The directions from the eye to the footprint's four corners.
std::array<float, 4> cornerDirections(const Bounds& b, Vec3 eye) {
  return {directionOf(b.min.x - eye.x, b.min.z - eye.z), directionOf(b.min.x - eye.x, b.max.z - eye.z),
          directionOf(b.max.x - eye.x, b.min.z - eye.z), directionOf(b.max.x - eye.x, b.max.z - eye.z)};
}

// How far a ray from the eye in direction (dx, dz) runs before it leaves the footprint (it is
// assumed to have entered it): the nearer of the two far sides it heads for.
float exitDistance(const Bounds& b, Vec3 eye, Vec2 direction) {
  const float dx = direction.x, dz = direction.y;
  float t = 1e30f;
  if (dx > 1e-7f) t = std::min(t, (b.max.x - eye.x) / dx);
  if (dx < -1e-7f) t = std::min(t, (b.min.x - eye.x) / dx);
  if (dz > 1e-7f) t = std::min(t, (b.max.z - eye.z) / dz);
  if (dz < -1e-7f) t = std::min(t, (b.min.z - eye.z) / dz);
  return t;
}

// The farthest a ray within [from, to] runs through the footprint: at one end of the interval or
// towards a corner inside it, since along each far side the distance only grows away from the
// foot of the perpendicular.
float farthestExit(const Bounds& b, Vec3 eye, int wedge, const std::array<float, 4>& corners) {
  const float from = -kPi + float(wedge) * kWedge, to = from + kWedge;
  float t = std::max(exitDistance(b, eye, wedgeEdge(wedge)), exitDistance(b, eye, wedgeEdge(wedge + 1)));
  size_t i = 0;
  for (float x : {b.min.x, b.max.x})
    for (float z : {b.min.z, b.max.z}) {
      const float a = from + wrapToPi(corners[i++] - from);
      if (a >= from && a <= to) t = std::max(t, std::hypot(x - eye.x, z - eye.z));
    }
  return t;
}

}  // namespace

float nearestDistance(const Bounds& b, Vec3 eye) {
  const float dx = std::max({b.min.x - eye.x, 0.0f, eye.x - b.max.x});
  const float dz = std::max({b.min.z - eye.z, 0.0f, eye.z - b.max.z});
  return std::hypot(dx, dz);
}

float farthestDistance(const Bounds& b, Vec3 eye) {
  const float dx = std::max(std::abs(b.min.x - eye.x), std::abs(b.max.x - eye.x));
  const float dz = std::max(std::abs(b.min.z - eye.z), std::abs(b.max.z - eye.z));
  return std::hypot(dx, dz);
}

OcclusionHorizon::OcclusionHorizon(Vec3 eye) : eye_(eye) {}

void OcclusionHorizon::Wedge::add(const Shade& s) {
  if (s.top > steepest.top) steepest = s;
  for (int i = 0; i < count; ++i)
    if (kept[size_t(i)].beats(s)) return;
  // Those the new one beats go; when the wedge is full, the one that hides the least of the sky.
  int n = 0;
  for (int i = 0; i < count; ++i)
    if (!s.beats(kept[size_t(i)])) kept[size_t(n++)] = kept[size_t(i)];
  count = n;
  if (count == kKept) {
    auto lowest = std::min_element(kept.begin(), kept.end(), [](const Shade& a, const Shade& b) { return a.top < b.top; });
    if (lowest->top >= s.top) return;
    *lowest = s;
    return;
  }
  kept[size_t(count++)] = s;
}

bool OcclusionHorizon::Wedge::hides(float nearest, float highest, float lowest) const {
  for (int i = 0; i < count; ++i) {
    const Shade& s = kept[size_t(i)];
    if (s.reach <= nearest && s.top >= highest && s.base <= lowest) return true;
  }
  return false;
}

void OcclusionHorizon::addOccluder(const Bounds& solid) {
  if (solid.empty() || eye_.y <= solid.min.y || standsOver(solid, eye_)) return;
  const std::array<float, 4> corners = cornerDirections(solid, eye_);
  const Span span = spanOf(middleDirection(solid, eye_), corners);
  // A ray is blocked when it is between the base and the top where it leaves the box. Above the
  // eye, the top edge is lowest on the ray that runs farthest through the box; below the eye
  // (seen from above the roofs) on the one that leaves it soonest, which is no nearer than the
  // box itself.
  const float rise = solid.max.y - eye_.y, near = nearestDistance(solid, eye_);
  // Only the wedges the box spans from edge to edge.
  const int first = int(std::ceil((span.from + kAngleSlack + kPi) / kWedge));
  const int last = int(std::floor((span.to - kAngleSlack + kPi) / kWedge)) - 1;
  for (int k = first; k <= last; ++k) {
    const float reach = farthestExit(solid, eye_, k, corners);
    wedges_[size_t(wedgeIndex(k))].add({reach, rise / (rise >= 0 ? reach : near), (solid.min.y - eye_.y) / reach});
  }
}

bool OcclusionHorizon::hides(const Bounds& box) const {
  if (box.empty() || standsOver(box, eye_)) return false;
  const float nearest = nearestDistance(box, eye_), farthest = farthestDistance(box, eye_);
  // The steepest and the shallowest slope from the eye to any point of the box.
  const float rise = box.max.y - eye_.y, fall = box.min.y - eye_.y;
  const float highest = rise / (rise >= 0 ? nearest : farthest);
  const float lowest = fall / (fall <= 0 ? nearest : farthest);
  auto blocks = [&](int k) { return wedges_[size_t(wedgeIndex(k))].hides(nearest, highest, lowest); };
  // Most boxes that are seen show it in the direction of their middle: one look before the rest.
  const float middle = middleDirection(box, eye_);
  if (!blocks(int(std::floor((middle + kPi) / kWedge)))) return false;
  const Span span = spanOf(middle, cornerDirections(box, eye_));
  const int first = int(std::floor((span.from - kAngleSlack + kPi) / kWedge));
  const int last = int(std::floor((span.to + kAngleSlack + kPi) / kWedge));
  for (int k = first; k <= last; ++k)
    if (!blocks(k)) return false;
  return true;
}

OcclusionHorizon::Band OcclusionHorizon::bandBetween(float from, float to) const {
  Band band{true, -1e30f, 1e30f};
  const int first = int(std::floor((from + kPi) / kWedge)), last = int(std::ceil((to + kPi) / kWedge)) - 1;
  for (int k = first; k <= last; ++k) {
    const Shade& w = wedges_[size_t(wedgeIndex(k))].steepest;
    if (w.top < -1e29f) return {};
    band.base = std::max(band.base, w.base);
    band.top = std::min(band.top, w.top);
  }
  if (band.base >= band.top) return {};
  return band;
}

bool whollyInView(const Bounds& solid, Vec3 eye, float nearDistance, float farDistance) {
  const Vec3 nearest = glm::clamp(eye, solid.min, solid.max);
  const Vec3 farthest = glm::max(glm::abs(solid.min - eye), glm::abs(solid.max - eye));
  return glm::distance(nearest, eye) >= nearDistance && glm::length(farthest) <= farDistance;
}

OcclusionHorizon cullBehindOccluders(Vec3 eye, const std::vector<Bounds>& solids, const std::vector<Bounds>& targets,
                                     std::vector<bool>& hidden) {
  // Each wedge knows how far out its occluders reach, so they may come in any order.
  OcclusionHorizon horizon(eye);
  for (const Bounds& s : solids) horizon.addOccluder(s);
  hidden.assign(targets.size(), false);
  for (size_t i = 0; i < targets.size(); ++i) hidden[i] = horizon.hides(targets[i]);
  return horizon;
}

}  // namespace gh
