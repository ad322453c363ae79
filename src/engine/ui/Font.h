// The game's font: DejaVu Sans Bold from Debian's fonts-dejavu-core, rasterised once by
// stb_truetype into the top of the UI atlas, with the metrics to lay text out in lines.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace gh {

struct GlyphQuad {
  Vec2 min, max;      // in units of the font size, y up, from the pen position on the baseline
  Vec2 uvMin, uvMax;  // atlas coordinates (0..1), v down
};

struct TextLine {
  std::string text;
  float width = 0;    // in units of the font size
};

class Font {
 public:
  // Loads the game's font into atlas (kAtlasSize square, 8 bits); nullptr if no font file is found.
  static std::unique_ptr<Font> load(std::vector<uint8_t>& atlas);
  static std::unique_ptr<Font> loadFile(const std::string& path, std::vector<uint8_t>& atlas);
  ~Font();

  // Advance of one character (Latin-1 code point) in units of the font size.
  float advance(unsigned char c) const;
  float lineWidth(std::string_view text) const;
  // The quad of a character with the pen at x; nothing (false) for spaces and unknown ones.
  bool glyph(unsigned char c, float x, GlyphQuad& out) const;
  // Height above the baseline of capitals, in units of the font size: for centring lines.
  float capHeight() const { return capHeight_; }

  // Breaks text into lines no wider than maxWidth (in font-size units; <= 0 for no limit):
  // at spaces where it can, inside a word only when the word alone is too wide. '\n' breaks too.
  std::vector<TextLine> layout(std::string_view text, float maxWidth) const;

 private:
  Font() = default;
  struct Packed;
  std::unique_ptr<Packed> packed_;
  float capHeight_ = 0.7f;
};

// UTF-8 as Latin-1 for the font: characters beyond it become '?'.
std::string toLatin1(std::string_view utf8);

}  // namespace gh
