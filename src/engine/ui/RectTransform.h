// Where a user-interface element sits inside its parent's rectangle, as anchors, a pivot, an
// offset and a size, in the canvas's reference units (a 1280 x 720 screen, y up).
//
//   anchorMin/anchorMax  fractions of the parent's rectangle; equal anchors pin a point, apart
//                        they stretch the element with the parent
//   sizeDelta            the size beyond the anchors' span (the whole size for pinned anchors)
//   anchoredPosition     where the pivot sits relative to the anchors' pivot point
// The object's local scale grows the element about its pivot (button pops, pulsing icons).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

struct UiRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 size() const { return max - min; }
  Vec2 centre() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  UiRect place(const UiRect& parent, Vec2 scale) const;
};

// A new element under parent, of a size in reference units, at a position from the anchor (which
// is its pivot too): how code that builds its own screens lays out each part.
GameObject& uiElement(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);

}  // namespace gh
