#include "engine/render/GroundCover.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gh {

namespace {

constexpr float kTurn = 2 * glm::pi<float>();
// Edges closer than this are one edge: pieces laid side by side meet at sums that differ in the
// last digits, and the sliver between them would count as a hole. A top that close to the
// ground is on it.
constexpr float kSameEdge = 1e-3f;
// How far the plane beyond the cover reaches, as uncovered rectangles round it.
constexpr float kBeyond = 1e5f;

// The distinct edges, each run of nearly equal values kept as its first.
std::vector<float> edgesOf(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  std::vector<float> edges;
  for (float v : values)
    if (edges.empty() || v - edges.back() > kSameEdge) edges.push_back(v);
  return edges;
}

size_t edgeIndex(const std::vector<float>& edges, float v) {
  return size_t(std::lower_bound(edges.begin(), edges.end(), v - kSameEdge) - edges.begin());
}

bool reachesThrough(const Bounds& b, float height) { return b.min.y <= height + kSameEdge && b.max.y >= height - kSameEdge; }

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// How far from the eye a ray along dir enters the rectangle; infinity when it misses.
float GroundCover::entry(const Rect& r, Vec2 eye, Vec2 dir) {
  float in = 0, out = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(dir[axis]) < 1e-9f) {
      if (eye[axis] < r.min[axis] || eye[axis] > r.max[axis]) return out;
      continue;
    }
    float t0 = (r.min[axis] - eye[axis]) / dir[axis], t1 = (r.max[axis] - eye[axis]) / dir[axis];
    if (t0 > t1) std::swap(t0, t1);
    in = std::max(in, t0);
    out = std::min(out, t1);
  }
  return in <= out ? in : std::numeric_limits<float>::infinity();
}

GroundCover::GroundCover() : uncovered_{{Vec2(-kBeyond), Vec2(kBeyond)}} {}

GroundCover::GroundCover(const std::vector<Bounds>& floors, const std::vector<Bounds>& solids) : GroundCover() {
  // The plane: of the heights the floors' tops are at, the one they cover most of.
  std::vector<float> tops;
  for (const Bounds& f : floors)
    if (!f.empty()) tops.push_back(f.max.y);
  if (tops.empty()) return;
  float most = -1;
  for (float top : edgesOf(std::move(tops))) {
    float area = 0;
    for (const Bounds& f : floors)
      if (!f.empty() && reachesThrough(f, top)) area += (f.max.x - f.min.x) * (f.max.z - f.min.z);
    if (area > most) {
      most = area;
      height_ = top;
    }
  }
  std::vector<Rect> covers;
  for (const auto* boxes : {&floors, &solids})
    for (const Bounds& b : *boxes)
      if (!b.empty() && reachesThrough(b, height_)) covers.push_back({{b.min.x, b.min.z}, {b.max.x, b.max.z}});

  // A grid whose lines are the covers' edges: each of its cells is wholly covered or not at all.
  std::vector<float> xs, zs;
  for (const Rect& r : covers) {
    xs.insert(xs.end(), {r.min.x, r.max.x});
    zs.insert(zs.end(), {r.min.y, r.max.y});
  }
  xs = edgesOf(std::move(xs));
  zs = edgesOf(std::move(zs));
  const size_t columns = xs.size() - 1, rows = zs.size() - 1;
  std::vector<bool> covered(columns * rows, false);
  for (const Rect& r : covers)
    for (size_t j = edgeIndex(zs, r.min.y); j < edgeIndex(zs, r.max.y); ++j)
      for (size_t i = edgeIndex(xs, r.min.x); i < edgeIndex(xs, r.max.x); ++i) covered[j * columns + i] = true;

  // The holes inside, as runs along x, and a run that repeats the row before it grows that one.
  uncovered_.clear();
  std::vector<std::pair<size_t, size_t>> runsAbove;
  std::vector<size_t> rectsAbove;
  for (size_t j = 0; j < rows; ++j) {
    std::vector<std::pair<size_t, size_t>> runs;
    std::vector<size_t> rects;
    for (size_t i = 0; i < columns;) {
      if (covered[j * columns + i]) {
        ++i;
        continue;
      }
      const size_t start = i;
      while (i < columns && !covered[j * columns + i]) ++i;
      const auto run = std::make_pair(start, i);
      const auto same = std::find(runsAbove.begin(), runsAbove.end(), run);
      if (same != runsAbove.end()) {
        const size_t k = rectsAbove[size_t(same - runsAbove.begin())];
        uncovered_[k].max.y = zs[j + 1];
        rects.push_back(k);
      } else {
        rects.push_back(uncovered_.size());
        uncovered_.push_back({{xs[start], zs[j]}, {xs[i], zs[j + 1]}});
      }
      runs.push_back(run);
    }
    runsAbove = std::move(runs);
    rectsAbove = std::move(rects);
  }

  // And the plane beyond the cover's bounds.
  const Vec2 low(xs.front(), zs.front()), high(xs.back(), zs.back());
  uncovered_.push_back({{low.x - kBeyond, low.y - kBeyond}, {low.x, high.y + kBeyond}});
  uncovered_.push_back({{high.x, low.y - kBeyond}, {high.x + kBeyond, high.y + kBeyond}});
  uncovered_.push_back({{low.x, low.y - kBeyond}, {high.x, low.y}});
  uncovered_.push_back({{low.x, high.y}, {high.x, high.y + kBeyond}});
}

std::vector<float> GroundCover::reach(Vec2 eye, int sectors) const {
  std::vector<float> out(size_t(sectors), std::numeric_limits<float>::infinity());
  const float sector = kTurn / float(sectors);
  auto direction = [&](int s) {
    const float a = -glm::pi<float>() + float(s) * sector;
    return Vec2(std::cos(a), std::sin(a));
  };
  for (const Rect& r : uncovered_) {
    const Vec2 nearest = glm::clamp(eye, r.min, r.max) - eye;
    if (nearest == Vec2(0)) return std::vector<float>(size_t(sectors), 0.0f);
    // Seen from outside, a rectangle's corners span less than half a turn: measured from the
    // direction of its middle, their angles neither wrap nor pass behind the eye.
    const Vec2 middle = (r.min + r.max) * 0.5f - eye;
    const float towards = std::atan2(middle.y, middle.x);
    float left = 0, right = 0;
    for (const Vec2 corner : {r.min, r.max, Vec2(r.min.x, r.max.y), Vec2(r.max.x, r.min.y)}) {
      const Vec2 d = corner - eye;
      const float off = std::remainder(std::atan2(d.y, d.x) - towards, kTurn);
      left = std::min(left, off);
      right = std::max(right, off);
    }
    // In each sector the span touches, the nearest point of the rectangle within the sector: its
    // nearest point of all when that lies inside, or where a side of the sector first meets it.
    const int first = int(std::floor((towards + left + glm::pi<float>()) / sector));
    const int last = int(std::floor((towards + right + glm::pi<float>()) / sector));
    for (int s = first; s <= last; ++s) {
      const Vec2 west = direction(s), east = direction(s + 1);
      float distance = std::numeric_limits<float>::infinity();
      if (cross(west, nearest) >= 0 && cross(nearest, east) >= 0) distance = glm::length(nearest);
      distance = std::min({distance, entry(r, eye, west), entry(r, eye, east)});
      float& reach = out[size_t(((s % sectors) + sectors) % sectors)];
      reach = std::min(reach, distance);
    }
  }
  return out;
}

}  // namespace gh
