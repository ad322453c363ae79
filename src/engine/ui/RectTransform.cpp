#include "engine/ui/RectTransform.h"

namespace gh {

UiRect RectTransform::place(const UiRect& parent, Vec2 scale) const {
  const Vec2 span = parent.size();
  const Vec2 anchorLo = parent.min + anchorMin * span;
  const Vec2 anchorHi = parent.min + anchorMax * span;
  const Vec2 size = (anchorHi - anchorLo + sizeDelta) * scale;
  const Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition;
  UiRect r;
  r.min = pivotAt - size * pivot;
  r.max = r.min + size;
  return r;
}

}  // namespace gh
