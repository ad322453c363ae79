#include "levels/RoadGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <queue>

#include "engine/core/GameObject.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

namespace {

struct CellAt {
  int column, row;
};
constexpr std::array<CellAt, 4> kSteps = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
// A turn costs as much as this many cells straight on: the way keeps to its lane on a street two
// cells wide instead of weaving between them.
constexpr int kTurnCost = 3;
// A point this many cells from the nearest street is off the streets' reach.
constexpr int kFarthestReach = 3;
// A point nearer a cell's middle than this share of a cell, along both axes, is in that cell's
// lane: one on the line between two lanes is in both.
constexpr float kLaneShare = 0.75f;

}  // namespace

std::vector<Vec3> RoadGrid::route(Vec3 from, Vec3 to) const {
  const int height = int(rows.size()), width = rows.empty() ? 0 : int(rows.front().size());
  if (width == 0 || cell <= 0) return {};
  const Transform& t = transform();
  auto drivable = [&](int c, int r) { return c >= 0 && r >= 0 && c < width && r < height && rows[size_t(r)][size_t(c)] == '.'; };
  auto cellOf = [&](Vec3 world) {
    const Vec3 local = t.inverseTransformPoint(world);
    return CellAt{int(std::lround((local.x - origin.x) / cell)), int(std::lround((origin.y - local.z) / cell))};
  };
  // Cell middles at the height the way starts from: the way is a line on the ground to follow.
  auto worldOf = [&](CellAt c, float y) {
    Vec3 p = t.transformPoint(Vec3(origin.x + float(c.column) * cell, 0, origin.y - float(c.row) * cell));
    p.y = y;
    return p;
  };
  // The nearest drivable cell, within reach.
  auto nearestRoad = [&](CellAt c) -> std::optional<CellAt> {
    for (int reach = 0; reach <= kFarthestReach; ++reach)
      for (int dr = -reach; dr <= reach; ++dr)
        for (int dc = -reach; dc <= reach; ++dc)
          if (std::max(std::abs(dr), std::abs(dc)) == reach && drivable(c.column + dc, c.row + dr))
            return CellAt{c.column + dc, c.row + dr};
    return std::nullopt;
  };
  // A point on the line between two lanes (a gate, a stop in the middle of its street) belongs to
  // both: the way starts, and ends, in whichever of them serves it best, rather than crossing
  // from the lane that rounding happened to pick.
  auto lanesAt = [&](Vec3 world) {
    const Vec3 local = t.inverseTransformPoint(world);
    const float c = (local.x - origin.x) / cell, r = (origin.y - local.z) / cell;
    std::vector<CellAt> near;
    for (int dc : {0, 1})
      for (int dr : {0, 1}) {
        const CellAt at{int(std::floor(c)) + dc, int(std::floor(r)) + dr};
        if (std::abs(float(at.column) - c) < kLaneShare && std::abs(float(at.row) - r) < kLaneShare && drivable(at.column, at.row))
          near.push_back(at);
      }
    if (near.empty())
      if (const auto road = nearestRoad(cellOf(world))) near.push_back(*road);
    return near;
  };
  const std::vector<CellAt> starts = lanesAt(from), goals = lanesAt(to);
  if (starts.empty() || goals.empty()) return {};

  // Cheapest way over (cell, heading) states, so that a turn can be priced.
  const int states = width * height * 4;
  auto index = [&](CellAt c, int heading) { return (c.row * width + c.column) * 4 + heading; };
  std::vector<int> cost(size_t(states), std::numeric_limits<int>::max()), cameFrom(size_t(states), -1);
  using Entry = std::pair<int, int>;  // cost, state
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  for (const CellAt& start : starts)
    for (int h = 0; h < 4; ++h) {
      cost[size_t(index(start, h))] = 0;
      open.push({0, index(start, h)});
    }
  int reached = -1;
  while (!open.empty()) {
    const auto [c, state] = open.top();
    open.pop();
    if (c > cost[size_t(state)]) continue;
    const int heading = state % 4, here = state / 4;
    const CellAt at{here % width, here / width};
    if (std::any_of(goals.begin(), goals.end(), [&](CellAt g) { return g.column == at.column && g.row == at.row; })) {
      reached = state;
      break;
    }
    for (int h = 0; h < 4; ++h) {
      if (h == (heading + 2) % 4) continue;  // no turning back within a street
      const CellAt next{at.column + kSteps[size_t(h)].column, at.row + kSteps[size_t(h)].row};
      if (!drivable(next.column, next.row)) continue;
      const int step = c + 1 + (h == heading ? 0 : kTurnCost);
      const int s = index(next, h);
      if (step < cost[size_t(s)]) {
        cost[size_t(s)] = step;
        cameFrom[size_t(s)] = state;
        open.push({step, s});
      }
    }
  }
  if (reached < 0) return {};
  std::vector<int> chain;
  for (int s = reached; s >= 0; s = cameFrom[size_t(s)]) chain.push_back(s);
  // The way's points: where it starts, where it turns, and the end point itself.
  const int first = chain.back() / 4;
  std::vector<Vec3> way{worldOf({first % width, first / width}, from.y)};
  for (size_t i = chain.size() - 1; i >= 2; --i) {
    const int h1 = chain[i - 1] % 4, h2 = chain[i - 2] % 4;
    const int here = chain[i - 1] / 4;
    if (h1 != h2) way.push_back(worldOf({here % width, here / width}, from.y));
  }
  way.push_back(Vec3(to.x, from.y, to.z));
  return way;
}

void RoadGrid::describe(ComponentRegistry& registry) {
  registry.add<RoadGrid>("RoadGrid")
      .field("cell", &RoadGrid::cell)
      .field("origin", &RoadGrid::origin)
      .field("rows", &RoadGrid::rows);
}

}  // namespace gh
