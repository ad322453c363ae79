// The light of a scene: a directional sun along its object's forward, sky and ground ambient
// light, linear fog and the sky's gradient. A scene without one gets the defaults below, a
// bright afternoon.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

struct Lighting {
  Vec3 sunDirection = glm::normalize(Vec3(-0.4f, -0.8f, 0.45f));  // the way the light travels
  Vec3 sunColor{1.0f, 0.95f, 0.85f};
  Vec3 ambientSky{0.45f, 0.5f, 0.6f};
  Vec3 ambientGround{0.3f, 0.27f, 0.24f};
  Vec3 skyTop{0.30f, 0.55f, 0.92f};
  Vec3 skyHorizon{0.78f, 0.88f, 0.98f};
  Vec3 fogColor{0.78f, 0.86f, 0.95f};
  float fogStart = 80;
  float fogEnd = 420;
};

class Sun : public Component {
 public:
  Vec4 color{1.0f, 0.95f, 0.85f, 1};
  float intensity = 1;
  Vec4 ambientSky{0.45f, 0.5f, 0.6f, 1};
  Vec4 ambientGround{0.3f, 0.27f, 0.24f, 1};
  Vec4 skyTop{0.30f, 0.55f, 0.92f, 1};
  Vec4 skyHorizon{0.78f, 0.88f, 0.98f, 1};
  Vec4 fogColor{0.78f, 0.86f, 0.95f, 1};
  float fogStart = 80;
  float fogEnd = 420;

  Lighting lighting() const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gh
