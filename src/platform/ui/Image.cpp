/*
 * Translates an image's fill method from text to the enum, and on awake logs a sprite or fill
 * method that is not known.
 */
#include "platform/ui/Image.h"

#include "platform/core/World.h"
#include "platform/ui/Sprites.h"

namespace gh {

FillMethod Image::method() const {
  if (fillMethod == "horizontal") return FillMethod::Horizontal;
  if (fillMethod == "vertical") return FillMethod::Vertical;
  if (fillMethod == "radial") return FillMethod::Radial;
  return FillMethod::None;
}

void Image::awake() {
  const std::string where = "object " + gameObject().path() + ", Image, field ";
  if (!sprite.empty() && !findSprite(sprite))
    world().console().log(where + "sprite: unknown sprite '" + sprite + "'");
  // method() gives None both for "none" and for an unknown word, so the text itself must be
  // compared too.
  if (method() == FillMethod::None && fillMethod != "none")
    world().console().log(where + "fillMethod: '" + fillMethod + "' is not none, horizontal, vertical or radial");
}

}  // namespace gh
