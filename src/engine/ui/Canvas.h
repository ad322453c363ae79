// The root of a screen of user interface. Its elements are laid out in reference units of a
// 1280 x 720 screen and scaled to the real one, matching width and height by `match` (0 width,
// 1 height, 0.5 between), so a layout keeps its proportions on a phone or a wide monitor.
// With `expand` the scale is instead the largest at which the whole reference rectangle fits on
// the screen, which then adds room along its longer side: a menu laid out in the middle of a
// square reference holds on a wide monitor and on a phone held upright alike.
// Canvases draw over the world in their sorting order, higher on top.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1280, 720};
  float match = 0.5f;
  bool expand = false;

  // Screen pixels per reference unit for a screen of that size.
  float scaleFor(Vec2 screen) const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gh
