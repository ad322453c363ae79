/*
 * Checks the text settings of an image as it wakes and turns its fill method into a value to
 * switch on.
 */
#include "engine/ui/Image.h"

#include "engine/core/World.h"
#include "engine/ui/Sprites.h"

namespace gh {

FillMethod Image::method() const {
  if (fillMethod == "horizontal") return FillMethod::Horizontal;
  if (fillMethod == "vertical") return FillMethod::Vertical;
  if (fillMethod == "radial") return FillMethod::Radial;
  return FillMethod::None;
}

void Image::checkFields(FieldFaults& faults) const {
  if (!sprite.empty() && !findSprite(sprite)) faults.fault("sprite", "unknown sprite '" + sprite + "'");
  // method() gives None for "none" and for a misspelling alike, so the text itself tells them
  // apart.
  if (method() == FillMethod::None && fillMethod != "none")
    faults.fault("fillMethod", "'" + fillMethod + "' is not none, horizontal, vertical or radial");
}

void Image::awake() { logDataFaults(); }

}  // namespace gh
