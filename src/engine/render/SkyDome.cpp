/*
 * Turns what hides the sky into elevation gaps per sector, and builds a dome mesh from the bands
 * that stay visible. The gaps found from the horizon and the ground go to the mesh builder; both
 * cut the circle at the same azimuths, so a gap and the band round it share their edges. Each
 * vertex is coloured from its own direction, so a mesh stays right as long as the lighting fields
 * that the colour reads and the gaps are unchanged.
 */
#include "engine/render/SkyDome.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/OcclusionHorizon.h"

namespace gh {

namespace {

constexpr float kPi = glm::pi<float>();
// 36 sectors of 10 degrees: sector 0 starts at -180 degrees and sector 18 at 0.
constexpr float kSector = 2 * kPi / float(kSkySectors);
float westOf(int sector) { return -kPi + float(sector) * kSector; }

}  // namespace

SkyGaps gapsBehind(const OcclusionHorizon& horizon, const std::vector<float>& groundReach, float eyeHeight) {
  const float margin = glm::radians(0.5f);
  SkyGaps gaps;
  for (int s = 0; s < kSkySectors; ++s) {
    SkyGap& gap = gaps[size_t(s)];
    const OcclusionHorizon::Band band = horizon.bandBetween(westOf(s), westOf(s) + kSector);
    if (band.covered) {
      // The band's base and top are slopes, so atan makes them elevations. A band under one degree
      // high ends with from >= to once both margins are taken, which the dome reads as no gap.
      gap.from = std::atan(band.base) + margin;
      gap.to = std::atan(band.top) - margin;
    }
    // A look down steeper than this meets the ground within its reach.
    const float reach = size_t(s) < groundReach.size() ? groundReach[size_t(s)] : 0;
    // With the eye 2 up and ground out to 50, atan2 gives 2.29 degrees and the margin makes it
    // -2.79. Without reach or height, below stays at the nadir and nothing is cut.
    if (eyeHeight > 0 && reach > 0) gap.below = std::max(SkyGap::kNadir, -std::atan2(eyeHeight, reach) - margin);
  }
  return gaps;
}

Vec3 skyColour(const Lighting& l, Vec3 d) {
  // Below the horizon the fog colour takes over quickly, wholly once d.y reaches -1/6.
  Vec3 c = d.y > 0 ? glm::mix(l.skyHorizon, l.skyTop, std::pow(d.y, 0.55f))
                   : glm::mix(l.skyHorizon, l.fogColor, std::min(-d.y * 6.0f, 1.0f));
  const float towardsSun = std::max(glm::dot(d, -l.sunDirection), 0.0f);
  return glm::min(c + l.sunColor * (std::pow(towardsSun, 24.0f) * 0.35f + std::pow(towardsSun, 4.0f) * 0.08f), Vec3(1));
}

// Compares just the five fields skyColour reads; one that it starts to read must be added here
// too.
bool sameSky(const Lighting& a, const Lighting& b) {
  return a.sunDirection == b.sunDirection && a.sunColor == b.sunColor && a.skyTop == b.skyTop &&
         a.skyHorizon == b.skyHorizon && a.fogColor == b.fogColor;
}

MeshData skyDome(const Lighting& l, const SkyGaps& gaps) {
  // Rings crowd towards the horizon, where the gradient changes fastest.
  constexpr float kRings[] = {-90, -25, -6, 0, 3, 8, 15, 25, 40, 60, 90};
  auto at = [](float elevation, float azimuth) {
    return Vec3(std::cos(elevation) * std::cos(azimuth), std::sin(elevation), std::cos(elevation) * std::sin(azimuth));
  };
  MeshData m;
  auto vertex = [&](Vec3 p) {
    m.vertices.push_back({p, -p, Rgba::of(Vec4(skyColour(l, p), 1))});
    m.bounds.add(p);
  };
  // One band of a sector from elevation lo to hi (radians), cut at the rings between.
  auto band = [&](float lo, float hi, float west, float east) {
    std::vector<float> cuts{lo};
    // Strict comparisons keep a ring equal to lo or hi from adding a quad of no height. From -2.79
    // to 90 degrees the cuts are -2.79, 0, 3, 8, 15, 25, 40, 60 and 90: eight quads.
    for (float ring : kRings)
      if (const float e = glm::radians(ring); e > lo && e < hi) cuts.push_back(e);
    cuts.push_back(hi);
    for (size_t r = 0; r + 1 < cuts.size(); ++r) {
      const uint32_t base = uint32_t(m.vertices.size());
      for (Vec3 p : {at(cuts[r], west), at(cuts[r], east), at(cuts[r + 1], east), at(cuts[r + 1], west)}) vertex(p);
      m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  };
  for (int s = 0; s < kSkySectors; ++s) {
    const float west = westOf(s), east = west + kSector;
    const SkyGap& gap = gaps[size_t(s)];
    // Up from the ground, round the buildings when they stand clear of it, and over them.
    float lowest = gap.below;
    // With below -3, from 5 and to 20 degrees, the bands are -3 to 5 and 20 to 90. Where the
    // ground reaches up past from, the lower band drops out and the sky starts at the higher of
    // below and to.
    if (gap.from < gap.to) {
      if (gap.from > lowest) band(lowest, gap.from, west, east);
      lowest = std::max(lowest, gap.to);
    }
    if (lowest < kPi / 2) band(lowest, kPi / 2, west, east);
  }
  return m;
}

}  // namespace gh
