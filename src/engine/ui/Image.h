// A coloured rectangle of a canvas, plain or shaped by a sprite, optionally only partly filled:
// horizontally or vertically (progress bars) or radially (timers, the loading ring).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
 public:
  Vec4 color{1, 1, 1, 1};
  std::string sprite;              // a name of the sprite sheet; empty for a plain rectangle
  std::string fillMethod = "none"; // none, horizontal, vertical, radial
  float fillAmount = 1;
  // Where filling starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
  // radial 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool raycastTarget = true;       // takes clicks and touches (and blocks them for what is below)
  float turn = 0;                  // degrees clockwise about the rectangle's middle (unfilled images)
  // A modal panel's dimmed backdrop: while it shows, what it covers (the world, the canvases
  // under it) is kept as it was when it appeared, and only what lies over it is drawn again.
  bool freezesBehind = false;

  FillMethod method() const;
  // The sprite is one of the sheet's, the fill method one of the four.
  void checkFields(FieldFaults& faults) const;

 protected:
  void awake() override;
};

}  // namespace gh
