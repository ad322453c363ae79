/*
 * Works out which square of the ground the minimap shows and where a world point falls in it.
 * mapFrameOf takes centre, size and heading from the map; keepWithin may then shift the centre, so
 * it must run before points are placed.
 */
#include "engine/ui/MapFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Minimap.h"

namespace gh {

MapFrame mapFrameOf(const MiniMap& map) {
  MapFrame f;
  const GameObject* t = map.target.get();
  f.centre = t ? t->transform().position() : map.transform().position();
  f.halfSize = std::max(map.viewSize, 1.0f) * 0.5f;
  if (t && map.rotateWithTarget) {
    f.turnsWithTarget = true;
    const GameObject* turner = map.facing.get() ? map.facing.get() : t;
    const Vec3 fwd = turner->transform().forward();
    // Yaw from +z towards +x: facing +z gives 0, facing +x a quarter turn.
    f.heading = std::atan2(fwd.x, fwd.z);
  }
  return f;
}

Vec2 MapFrame::turned(Vec3 world) const {
  const Vec2 d(world.x - centre.x, world.z - centre.z);
  // Turn so that the heading points up the map.
  const float c = std::cos(heading), s = std::sin(heading);
  return Vec2(d.x * c - d.y * s, d.x * s + d.y * c) / halfSize;
}

Vec2 MapFrame::place(Vec3 world, bool* pinned) const {
  Vec2 p = turned(world);
  const float reach = std::max(std::abs(p.x), std::abs(p.y));
  if (pinned) *pinned = reach > 1;
  // Dividing both by the larger keeps the direction: (2, 1) lands at (1, 0.5).
  if (reach > 1) p /= reach;
  return p;
}

void MapFrame::keepWithin(Vec2 min, Vec2 max) {
  if (turnsWithTarget) return;
  auto clampAxis = [&](float& c, float lo, float hi) {
    // With halfSize 60, ground from 0 to 200 holds the centre within 60..140, while 0 to 100 fixes
    // it at 50.
    c = hi - lo <= 2 * halfSize ? (lo + hi) / 2 : std::clamp(c, lo + halfSize, hi - halfSize);
  };
  clampAxis(centre.x, min.x, max.x);
  clampAxis(centre.z, min.y, max.y);
}

}  // namespace gh
