/*
 * Builds a way as a list of points and finds places along it, measuring on the ground plane;
 * wayBetween returns at least two points, which pointAhead needs because it reads way[best + 1]
 * unchecked.
 */
#include "mission/WayAhead.h"

#include <algorithm>

#include "levels/RoadGrid.h"
#include "mission/GameManager.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"

namespace gh {

namespace {

float flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

std::vector<Vec3> wayBetween(const GameManager& gm, Vec3 from, Vec3 to, bool driving, World& world) {
  std::vector<Vec3> way;
  if (driving) {
    if (const GameObject* level = gm.levelRoot())
      if (const RoadGrid* grid = level->getComponent<RoadGrid>()) way = grid->route(from, to);
  } else if (const Navigation* nav = world.service<Navigation>(); nav && nav->meshAt(from)) {
    way = nav->findPath(from, to).corners;
  }
  if (way.size() < 2) way = {from, to};
  way.front() = from;
  return way;
}

Vec3 pointAhead(const std::vector<Vec3>& way, Vec3 p, float ahead) {
  size_t best = 0;
  float bestDistance = 1e9f, bestT = 0;
  for (size_t i = 0; i + 1 < way.size(); ++i) {
    const Vec2 a(way[i].x, way[i].z), b(way[i + 1].x, way[i + 1].z), q(p.x, p.z);
    const Vec2 d = b - a;
    // A segment of no length takes t = 0, which avoids dividing by zero.
    const float t = glm::dot(d, d) > 1e-6f ? std::clamp(glm::dot(q - a, d) / glm::dot(d, d), 0.0f, 1.0f) : 0;
    const float distance = glm::length(a + d * t - q);
    // The centimetre's margin keeps the earlier segment on a near tie, as at a shared corner.
    if (distance < bestDistance - 0.01f) bestDistance = distance, best = i, bestT = t;
  }
  Vec3 at = glm::mix(way[best], way[best + 1], bestT);
  for (size_t i = best + 1; i < way.size(); ++i) {
    const float step = flat(at, way[i]);
    // With ahead 14 and the corner 10 m on, the remaining 4 m are measured along the next segment.
    if (step >= ahead) return at + (way[i] - at) * (ahead / step);
    ahead -= step;
    at = way[i];
  }
  return way.back();
}

}  // namespace gh
