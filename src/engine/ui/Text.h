// A line or paragraph of text on a canvas, in the game's font (DejaVu Sans Bold, drawn with
// stb_truetype), wrapped at word boundaries to the element's width.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class Text : public Component {
 public:
  std::string text;
  float fontSize = 32;                  // the line height in reference units
  Vec4 color{1, 1, 1, 1};
  std::string alignment = "center";     // left, center, right
  std::string verticalAlignment = "middle";  // top, middle, bottom
  bool wrap = true;
  bool raycastTarget = false;

  TextAlign align() const;
  TextVAlign valign() const;
};

}  // namespace gh
