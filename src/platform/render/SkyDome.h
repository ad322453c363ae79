// The sky: a coarse dome round the eye whose vertex colours carry the gradient from the horizon
// to the top and the glow round the sun. Colours per vertex rather than per pixel leave the
// software rasteriser almost nothing to do for the largest thing on screen but test depth, so
// the dome leaves out what solid buildings are sure to cover.
#pragma once

#include <array>

#include "platform/render/Mesh.h"
#include "platform/render/Sun.h"

namespace gh {

// Sectors of azimuth round the eye, as atan2(dz, dx), the first from -pi.
constexpr int kSkySectors = 36;
// The elevations (radians) between which the world covers every direction of a sector, so the
// dome needs nothing there; none when from >= to.
struct SkyGap {
  float from = 0, to = 0;
  bool empty() const { return from >= to; }
  bool operator==(const SkyGap&) const = default;
};
using SkyGaps = std::array<SkyGap, kSkySectors>;

class OcclusionHorizon;
// The gaps where the horizon's solids stand across whole sectors, kept a little inside them: the
// dome's straight edges bow slightly off the elevation they join.
SkyGaps gapsBehind(const OcclusionHorizon& horizon);

// The colour of the sky in a direction (unit length, y up).
Vec3 skyColour(const Lighting& lighting, Vec3 direction);
// A unit dome (radius 1 round the origin), seen from inside, coloured for the lighting, without
// the gaps.
MeshData skyDome(const Lighting& lighting, const SkyGaps& gaps = {});

}  // namespace gh
