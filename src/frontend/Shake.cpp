/*
 * Swings the element's x offset in a dying sine: Play notes the start, lateUpdate works out each
 * frame's offset from the elapsed share, and a negative startedAt_ means at rest.
 */
#include "frontend/Shake.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/RectTransform.h"

namespace gh {

void Shake::Play() {
  auto* rect = getComponent<RectTransform>();
  // During a shake x is displaced, so a second Play restarts the clock but keeps the old home_.
  if (!shaking() && rect) home_ = rect->anchoredPosition.x;
  startedAt_ = world().time().unscaledTime;
}

void Shake::setOffset(float x) {
  if (auto* rect = getComponent<RectTransform>()) rect->anchoredPosition.x = home_ + x;
}

void Shake::lateUpdate() {
  if (startedAt_ < 0) return;
  const double f = (world().time().unscaledTime - startedAt_) / seconds;
  if (f >= 1) {
    setOffset(0);
    startedAt_ = -1;
    return;
  }
  // With the defaults, f = 1/16 is the first peak: 14 * 15/16 = 13.125 units.
  setOffset(float(amplitude * (1 - f) * std::sin(6.283185307179586 * swings * f)));
}

void Shake::onDisable() {
  if (shaking()) setOffset(0);
  startedAt_ = -1;
}

void Shake::describe(ComponentRegistry& registry) {
  registry.add<Shake>("Shake")
      .field("amplitude", &Shake::amplitude)
      .field("seconds", &Shake::seconds)
      .field("swings", &Shake::swings)
      .op("Play", &Shake::Play);
}

}  // namespace gh
