/*
 * Turns anchors, pivot, offset and size into a rectangle, and builds elements pinned to one point.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/World.h"

namespace gh {

UiRect RectTransform::place(const UiRect& parent, Vec2 scale) const {
  const Vec2 span = parent.size();
  const Vec2 anchorLo = parent.min + anchorMin * span;
  const Vec2 anchorHi = parent.min + anchorMax * span;
  // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give 180 at scale 1.
  const Vec2 size = (anchorHi - anchorLo + sizeDelta) * scale;
  const Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition;
  UiRect r;
  // Measured back from the pivot, so scaling leaves that point where it is.
  r.min = pivotAt - size * pivot;
  r.max = r.min + size;
  return r;
}

GameObject& uiElement(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& o = parent.world().createObject(std::move(name), &parent);
  auto& r = o.addComponent<RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return o;
}

}  // namespace gh
