/*
 * Derives the blinking from the unscaled clock alone and writes it into the same object's
 * MeshRenderer.
 */
#include "engine/render/FlashingLight.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace gh {

bool FlashingLight::lit(double seconds) const {
  if (period <= 0) return true;
  const double t = seconds / period + phase;
  // With period 0.5 and phase 0, 0.6 s gives t = 1.2, whose fraction 0.2 means lit.
  return t - std::floor(t) < 0.5;
}

void FlashingLight::update() {
  MeshRenderer* r = getComponent<MeshRenderer>();
  if (!r) return;
  const bool on = lit(world().time().unscaledTime);
  r->color = on ? onColor : offColor;
  r->emissive = on ? 1.0f : 0.3f;
}

void FlashingLight::onDisable() {
  if (MeshRenderer* r = getComponent<MeshRenderer>()) {
    r->color = offColor;
    r->emissive = 0.3f;
  }
}

}  // namespace gh
