// Where the ground plane (y = 0) is sure to be covered by something drawn: the floors that reach
// through it (roads, pavements, lawns) and the solid blocks that stand on it. Seen from above the
// plane, a look down that meets it inside the cover has met something drawn on the way, so the sky
// need not be drawn in that direction. Below the horizon that is most of the screen, and the sky's
// cost on a software rasteriser is in the pixels it covers, seen or not.
#pragma once

#include <vector>

#include "platform/render/Mesh.h"

namespace gh {

class GroundCover {
 public:
  // Covers nothing.
  GroundCover();
  // Covered by the footprints of those boxes that reach from at or below the plane to at or above
  // it; the others are left out.
  explicit GroundCover(const std::vector<Bounds>& boxes);

  // For each of `sectors` equal sectors of azimuth round the eye (as atan2(dz, dx), the first
  // from -pi), the distance on the ground from below the eye to the nearest point of the sector
  // that is not covered: 0 when the eye stands over such a point.
  std::vector<float> reach(Vec2 eye, int sectors) const;

  // The uncovered rectangles kept, the plane beyond the cover included.
  size_t holes() const { return uncovered_.size(); }

 private:
  struct Rect {
    Vec2 min, max;  // x, z
  };
  static float entry(const Rect& r, Vec2 eye, Vec2 dir);
  std::vector<Rect> uncovered_;
};

}  // namespace gh
