/*
 * Turns a sun's fields and its object's forward into a Lighting, and keeps the sun in the
 * RenderWorld's list while enabled, if the world has that service.
 */
#include "engine/render/Sun.h"

#include "engine/core/World.h"
#include "engine/render/RenderWorld.h"

namespace gh {

Lighting Sun::lighting() const {
  Lighting l;
  l.sunDirection = glm::normalize(transform().forward());
  l.sunColor = Vec3(color) * intensity;
  l.ambientSky = Vec3(ambientSky);
  l.ambientGround = Vec3(ambientGround);
  l.skyTop = Vec3(skyTop);
  l.skyHorizon = Vec3(skyHorizon);
  l.fogColor = Vec3(fogColor);
  l.fogStart = fogStart;
  // Keeps the fog range at least 1 long, so 1 / (end - start) stays finite.
  l.fogEnd = std::max(fogEnd, fogStart + 1);
  return l;
}

void Sun::onEnable() {
  if (RenderWorld* rw = world().service<RenderWorld>()) rw->suns.add(this);
}

void Sun::onDisable() {
  if (RenderWorld* rw = world().service<RenderWorld>()) rw->suns.remove(this);
}

}  // namespace gh
