// The sky: a coarse dome round the eye whose vertex colours carry the gradient from the horizon
// to the top and the glow round the sun. Colours per vertex rather than per pixel leave the
// software rasteriser almost nothing to do for the largest thing on screen but test depth, so
// the dome leaves out what solid buildings and the ground are sure to cover.
#pragma once

#include <array>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Sun.h"

namespace gh {

// Sectors of azimuth round the eye, as atan2(dz, dx), the first from -pi.
constexpr int kSkySectors = 36;
// What the world covers in every direction of a sector, so that the dome needs nothing there: the
// elevations (radians) between `from` and `to` (none when from >= to), where buildings stand, and
// those below `below`, where the ground lies.
struct SkyGap {
  static constexpr float kNadir = -glm::half_pi<float>();
  float from = 0, to = 0;
  float below = kNadir;
  bool empty() const { return from >= to && below <= kNadir; }
  bool operator==(const SkyGap&) const = default;
};
using SkyGaps = std::array<SkyGap, kSkySectors>;

class OcclusionHorizon;
// The gaps where the horizon's solids stand across whole sectors and where the ground covers
// them, kept a little inside both: the dome's straight edges bow slightly off the elevation they
// join. groundReach gives, per sector, how far out the ground is covered and seen (GroundCover,
// cut to the far plane); eyeHeight is the eye's height above the ground.
SkyGaps gapsBehind(const OcclusionHorizon& horizon, const std::vector<float>& groundReach, float eyeHeight);

// The colour of the sky in a direction (unit length, y up).
Vec3 skyColour(const Lighting& lighting, Vec3 direction);
// Whether two lightings colour the sky the same.
bool sameSky(const Lighting& a, const Lighting& b);
// A unit dome (radius 1 round the origin), seen from inside, coloured for the lighting, without
// the gaps.
MeshData skyDome(const Lighting& lighting, const SkyGaps& gaps = {});

}  // namespace gh
