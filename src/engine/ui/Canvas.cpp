#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace gh {

float Canvas::scaleFor(Vec2 screen) const {
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  if (expand) return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  // Mixed in log space, so that a screen twice as wide and half as high keeps scale 1 at 0.5.
  const float m = std::clamp(match, 0.0f, 1.0f);
  const float logW = std::log2(screen.x / referenceResolution.x), logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * m);
}

void Canvas::onEnable() {
  if (UiSystem* ui = world().service<UiSystem>()) ui->canvases.add(this);
}

void Canvas::onDisable() {
  if (UiSystem* ui = world().service<UiSystem>()) ui->canvases.remove(this);
}

}  // namespace gh
