/*
 * Turns the alignment strings into enum values by exact match; any other spelling falls back to
 * Center or Middle.
 */
#include "engine/ui/Text.h"

namespace gh {

TextAlign Text::align() const {
  if (alignment == "left") return TextAlign::Left;
  if (alignment == "right") return TextAlign::Right;
  return TextAlign::Center;
}

TextVAlign Text::valign() const {
  if (verticalAlignment == "top") return TextVAlign::Top;
  if (verticalAlignment == "bottom") return TextVAlign::Bottom;
  return TextVAlign::Middle;
}

}  // namespace gh
