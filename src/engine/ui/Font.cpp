/*
 * Bakes one fixed range of glyphs into the atlas at a single size, then answers all measuring and
 * drawing questions from that table. Metrics are divided by the bake size, so callers multiply by
 * whatever font size they draw at. Text is handled one byte per character, so UTF-8 has to pass
 * through toLatin1() before it is measured, laid out or drawn. layout() breaks the text, and
 * glyph() then gives the quad for each character at a pen position that the caller moves on by
 * advance().
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include "engine/core/InputFile.h"
#include "engine/ui/Sprites.h"

namespace gh {

namespace {
constexpr float kBakePixels = 56;  // glyph size in the atlas: sharp up to headline sizes
constexpr int kFirst = 32;
constexpr int kCount = 224;        // 32..255, Latin-1
constexpr size_t kLargestFontFile = 32 << 20;  // the DejaVu faces are under 1 MB
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
}  // namespace

struct Font::Packed {
  std::vector<unsigned char> file;
  stbtt_packedchar chars[kCount];
};

std::unique_ptr<Font> Font::load(std::vector<uint8_t>& atlas) {
  // Tried in order of preference; the first file that loads is used.
  for (const char* path : kFontFiles)
    if (auto f = loadFile(path, atlas)) return f;
  return nullptr;
}

std::unique_ptr<Font> Font::loadFile(const std::string& path, std::vector<uint8_t>& atlas) {
  const FileRead read = readRegularFile(path, kLargestFontFile, "a font");
  if (!read.problem.empty()) return nullptr;
  std::unique_ptr<Font> font(new Font());
  font->packed_ = std::make_unique<Packed>();
  auto& p = *font->packed_;
  p.file.assign(read.text.begin(), read.text.end());
  // The full square is allocated although the packer is given only the first kSpriteTop rows, so
  // glyphs cannot land among the sprites.
  atlas.resize(size_t(kAtlasSize) * kAtlasSize);
  stbtt_pack_context pack;
  // The font takes the rows above the sprites.
  if (!stbtt_PackBegin(&pack, atlas.data(), kAtlasSize, kSpriteTop, kAtlasSize, 1, nullptr)) return nullptr;
  stbtt_PackSetOversampling(&pack, 1, 1);
  // Gives 0 when a glyph finds no room, and the load then fails as a whole.
  const int ok = stbtt_PackFontRange(&pack, p.file.data(), 0, kBakePixels, kFirst, kCount, p.chars);
  // Must come before the check of ok, since it frees the packer's working memory on both paths.
  stbtt_PackEnd(&pack);
  if (!ok) return nullptr;
  stbtt_fontinfo info;
  // The box is in the font file's own units: scaled to bake pixels, then divided by the bake size,
  // an H 39.2 pixels tall gives 39.2 / 56 = 0.7. If either lookup fails, the default height stays.
  if (stbtt_InitFont(&info, p.file.data(), stbtt_GetFontOffsetForIndex(p.file.data(), 0))) {
    int x0, y0, x1, y1;
    if (stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1))
      font->capHeight_ = float(y1) * stbtt_ScaleForPixelHeight(&info, kBakePixels) / kBakePixels;
  }
  return font;
}

Font::~Font() = default;

float Font::advance(unsigned char c) const {
  // Control characters take no width and would index before the table. The top end needs no check:
  // 255 - 32 = 223 is the last entry.
  if (c < kFirst) return 0;
  return packed_->chars[c - kFirst].xadvance / kBakePixels;
}

float Font::lineWidth(std::string_view text) const {
  float w = 0;
  for (unsigned char c : text) w += advance(c);
  return w;
}

bool Font::glyph(unsigned char c, float x, GlyphQuad& out) const {
  if (c <= kFirst) return false;
  const stbtt_packedchar& g = packed_->chars[c - kFirst];
  if (g.x1 <= g.x0) return false;
  // stb's offsets run y down from the baseline; the canvas runs y up.
  out.min = Vec2(x + g.xoff / kBakePixels, -g.yoff2 / kBakePixels);
  out.max = Vec2(x + g.xoff2 / kBakePixels, -g.yoff / kBakePixels);
  // v runs down, so uvMin.y is the glyph's top row and belongs with out.max.y, not out.min.y.
  out.uvMin = Vec2(float(g.x0) / kAtlasSize, float(g.y0) / kAtlasSize);
  out.uvMax = Vec2(float(g.x1) / kAtlasSize, float(g.y1) / kAtlasSize);
  return true;
}

std::vector<TextLine> Font::layout(std::string_view text, float maxWidth) const {
  std::vector<TextLine> lines;
  TextLine line;
  // Closes the current line without its trailing spaces, so that width covers only what is seen
  // and centred lines do not sit off to one side.
  auto finish = [&] {
    while (!line.text.empty() && line.text.back() == ' ') {
      line.width -= advance(' ');
      line.text.pop_back();
    }
    lines.push_back(std::move(line));
    line = {};
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      finish();
      ++i;
      continue;
    }
    // The next word and the spaces that follow it go together.
    size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
    const std::string_view word = text.substr(i, end - i);
    const float wordWidth = lineWidth(word);
    if (maxWidth > 0 && !line.text.empty() && line.width + wordWidth > maxWidth) finish();
    if (maxWidth > 0 && wordWidth > maxWidth) {
      // A word wider than the line is cut where it must be.
      for (unsigned char c : word) {
        // An empty line takes its character whatever the width, so a limit narrower than one
        // character still gives one per line.
        if (!line.text.empty() && line.width + advance(c) > maxWidth) finish();
        line.text += char(c);
        line.width += advance(c);
      }
    } else {
      line.text += word;
      line.width += wordWidth;
    }
    i = end;
    while (i < text.size() && text[i] == ' ') {
      line.text += ' ';
      line.width += advance(' ');
      ++i;
    }
  }
  // Empty text still gives one empty line, and a final '\n' opens another: "a\n" becomes "a" and
  // "". The test of lines.empty() must precede text.back(), which needs text that is not empty.
  if (!line.text.empty() || lines.empty() || text.back() == '\n') finish();
  return lines;
}

std::string toLatin1(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = utf8[i];
    if (c < 0x80) {
      out += char(c);
      ++i;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      // Five bits from the lead byte and six from the next: C3 A9 gives (3 << 6) | 0x29 = 0xE9,
      // which fits in Latin-1.
      const unsigned code = ((c & 0x1Fu) << 6) | (unsigned(utf8[i + 1]) & 0x3Fu);
      out += code < 256 ? char(code) : '?';
      i += 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
      // Typographic punctuation that writers type: dashes, quotes, the ellipsis.
      const unsigned code = ((c & 0x0Fu) << 12) | ((unsigned(utf8[i + 1]) & 0x3Fu) << 6) | (unsigned(utf8[i + 2]) & 0x3Fu);
      switch (code) {
        case 0x2013: case 0x2014: out += '-'; break;
        case 0x2018: case 0x2019: out += '\''; break;
        case 0x201C: case 0x201D: out += '"'; break;
        case 0x2026: out += "..."; break;
        default: out += '?';
      }
      i += 3;
    } else {
      // Four-byte characters, stray continuation bytes and sequences cut off at the end come here.
      // The continuation bytes that follow are skipped, so each run leaves a single '?'.
      out += '?';
      ++i;
      while (i < utf8.size() && (unsigned(utf8[i]) & 0xC0u) == 0x80u) ++i;
    }
  }
  return out;
}

}  // namespace gh
