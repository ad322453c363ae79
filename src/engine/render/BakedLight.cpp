/*
 * Multiplies vertex colours by ambient plus sun light and overwrites them, so baking a mesh twice
 * would light it twice.
 */
#include "engine/render/BakedLight.h"

#include <algorithm>

namespace gh {

Vec3 sunlit(Vec3 colour, Vec3 normal, const Lighting& l) {
  const float diffuse = std::max(glm::dot(normal, -l.sunDirection), 0.0f);
  // Maps normal.y from -1..1 to 0..1: an upright wall (0) gets half ground, half sky.
  const Vec3 ambient = glm::mix(l.ambientGround, l.ambientSky, normal.y * 0.5f + 0.5f);
  return colour * (ambient + l.sunColor * diffuse);
}

void bakeLight(MeshData& mesh, const Lighting& l) {
  for (Vertex& v : mesh.vertices) {
    const Vec4 c = v.colour.toVec4();
    v.colour = Rgba::of(Vec4(sunlit(Vec3(c), v.normal, l), c.w));
  }
}

bool sameLight(const Lighting& a, const Lighting& b) {
  return a.sunDirection == b.sunDirection && a.sunColor == b.sunColor && a.ambientSky == b.ambientSky &&
         a.ambientGround == b.ambientGround;
}

}  // namespace gh
