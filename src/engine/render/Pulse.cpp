/*
 * Turns unscaled world time into one beat value per update, which drives both scale and glow.
 */
#include "engine/render/Pulse.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace gh {

float Pulse::beat(double seconds) const {
  if (period <= 0) return 1;
  return float(0.5 - 0.5 * std::cos(seconds / period * 6.283185307179586));
}

void Pulse::awake() { restScale_ = transform().localScale(); }

void Pulse::update() {
  const float b = beat(world().time().unscaledTime);
  // Works from the rest scale, not the current one, so that swelling never builds up.
  transform().setLocalScale(restScale_ * (1 + swell * b));
  for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>()) r->emissive = glowLow + (glowHigh - glowLow) * b;
}

}  // namespace gh
