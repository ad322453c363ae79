// What the buildings near the eye hide. Seen from a street, the blocks along it hide nearly all
// of the city behind them; drawing that anyway costs the software rasteriser most of a frame.
//
// Round the eye, in narrow wedges of direction, the horizon keeps for the solid boxes that stand
// across the whole wedge the band of slopes (rise over distance, from the eye's height) each one
// blocks, and how far out the wedge's rays have left it. Any point beyond that distance in the
// wedge and within the band is behind the box. Everything is measured on the ground plane: a
// box's distance is its horizontal distance from the eye.
//
// Each wedge keeps a few of its boxes, those that no other beats in all three (nearer, higher
// and lower), so a deep block beside the street hides what stands behind it in the directions
// its far side is near, even where its far corner is farther than the target. Solids are boxes
// that stand on something: what is below their base is never taken as hidden.
#pragma once

#include <array>
#include <vector>

#include "engine/render/Mesh.h"

namespace gh {

class OcclusionHorizon {
 public:
  static constexpr int kWedges = 720;

  explicit OcclusionHorizon(Vec3 eye);

  // A solid axis-aligned box: it hides what is behind it, between its base and its top.
  void addOccluder(const Bounds& solid);
  // True when every point of the box is behind occluders added so far.
  bool hides(const Bounds& box) const;

  // The slopes between which every direction with an azimuth in [from, to] (radians, as
  // atan2(dz, dx) from the eye, from >= -pi) meets a solid; `covered` false when some direction
  // meets none.
  struct Band {
    bool covered = false;
    float base = 0, top = 0;
  };
  Band bandBetween(float from, float to) const;

 private:
  // What one box hides in a wedge: points beyond `reach` with a slope between base and top.
  struct Shade {
    float reach = 0;
    float top = -1e30f;
    float base = 1e30f;
    bool beats(const Shade& other) const { return reach <= other.reach && top >= other.top && base <= other.base; }
  };
  // The boxes a wedge keeps, and for the sky (which is beyond every reach) the steepest of all.
  struct Wedge {
    static constexpr int kKept = 4;
    std::array<Shade, kKept> kept;
    int count = 0;
    Shade steepest;
    void add(const Shade& s);
    bool hides(float nearest, float highest, float lowest) const;
  };
  Vec3 eye_;
  std::array<Wedge, kWedges> wedges_;
};

// The horizontal distances from the eye to the nearest and the farthest point of a box's
// footprint (0 nearest when the eye stands over it).
float nearestDistance(const Bounds& box, Vec3 eye);
float farthestDistance(const Bounds& box, Vec3 eye);

// Whether a solid can stand for what it hides in a view: wholly between the near distance and
// the far one from the eye, so that the near and far planes cut nothing off it.
bool whollyInView(const Bounds& solid, Vec3 eye, float nearDistance, float farDistance);

// Marks hidden[i] for each target box that the solids hide from the eye, and returns the horizon
// of all the solids.
OcclusionHorizon cullBehindOccluders(Vec3 eye, const std::vector<Bounds>& solids, const std::vector<Bounds>& targets,
                                     std::vector<bool>& hidden);

}  // namespace gh
