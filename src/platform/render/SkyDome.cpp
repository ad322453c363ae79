/*
 * Builds the sky as a unit sphere of coloured quads. skyDome steps through rings of elevation and
 * segments of azimuth, and skyColour gives each corner its colour from the lighting, so a change
 * of lighting needs a new mesh.
 */
#include "platform/render/SkyDome.h"

#include <cmath>

namespace gh {

Vec3 skyColour(const Lighting& l, Vec3 d) {
  // The test keeps pow from a negative base, which would give NaN. Below the horizon the fog
  // colour is reached at d.y = -1/6, about 10 degrees down.
  Vec3 c = d.y > 0 ? glm::mix(l.skyHorizon, l.skyTop, std::pow(d.y, 0.55f))
                   : glm::mix(l.skyHorizon, l.fogColor, std::min(-d.y * 6.0f, 1.0f));
  // Without the clamp at 0 the even powers below would put a second glow opposite the sun.
  const float towardsSun = std::max(glm::dot(d, -l.sunDirection), 0.0f);
  return glm::min(c + l.sunColor * (std::pow(towardsSun, 24.0f) * 0.35f + std::pow(towardsSun, 4.0f) * 0.08f), Vec3(1));
}

MeshData skyDome(const Lighting& l) {
  // Rings crowd towards the horizon, where the gradient changes fastest.
  const float elevations[] = {-90, -25, -6, 0, 3, 8, 15, 25, 40, 60, 90};
  constexpr int kSegments = 32;
  constexpr float kTau = 6.28318530718f;
  auto at = [](float elevation, int segment) {
    const float e = glm::radians(elevation), a = kTau * float(segment) / kSegments;
    return Vec3(std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a));
  };
  MeshData m;
  auto vertex = [&](Vec3 p) {
    m.vertices.push_back({p, -p, Rgba::of(Vec4(skyColour(l, p), 1))});
    m.bounds.add(p);
  };
  for (size_t r = 0; r + 1 < std::size(elevations); ++r)
    for (int s = 0; s < kSegments; ++s) {
      const Vec3 a = at(elevations[r], s), b = at(elevations[r], s + 1);
      const Vec3 c = at(elevations[r + 1], s + 1), d = at(elevations[r + 1], s);
      const uint32_t base = uint32_t(m.vertices.size());
      for (Vec3 p : {a, b, c, d}) vertex(p);
      m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  return m;
}

}  // namespace gh
