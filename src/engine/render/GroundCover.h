// Where the ground plane is sure to be covered by something drawn: the floors that reach through
// it (roads, pavements, lawns) and the solid blocks that stand on it. Seen from above the
// plane, a look down that meets it inside the cover has met something drawn on the way, so the sky
// need not be drawn in that direction. Below the horizon that is most of the screen, and the sky's
// cost on a software rasteriser is in the pixels it covers, seen or not.
#pragma once

#include <vector>

#include "engine/render/Mesh.h"

namespace gh {

class GroundCover {
 public:
  // Covers nothing.
  GroundCover();
  // The plane is at the height, of those the floors' tops are at, where the floors cover most;
  // the floors and solids that reach from at or below it to at or above it cover it with their
  // footprints, and the others are left out.
  GroundCover(const std::vector<Bounds>& floors, const std::vector<Bounds>& solids);

  // The plane's height.
  float height() const { return height_; }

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
  float height_ = 0;
  std::vector<Rect> uncovered_;
};

}  // namespace gh
