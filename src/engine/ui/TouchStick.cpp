/*
 * Scales between finger offsets and axis values, and back for the knob, by the same radius.
 */
#include "engine/ui/TouchStick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gh {

Vec2 TouchStick::valueFor(Vec2 offset) const {
  if (radius <= 0) return Vec2(0);
  Vec2 v = offset / radius;
  const float length = glm::length(v);
  // At radius 90, (180, 0) becomes (2, 0), then (1, 0).
  return length > 1 ? v / length : v;
}

void TouchStick::showValue(Vec2 value) {
  if (GameObject* k = knob.get())
    if (RectTransform* rt = k->getComponent<RectTransform>()) rt->anchoredPosition = value * radius;
}

}  // namespace gh
