// Which parts of a stretch of the sprite sheet show: a sprite's quad comes apart into the few
// rectangles that cover what it paints, so that its clear texels cost the rasteriser nothing and
// its solid ones are drawn without a texel fetch.
#pragma once

#include <array>
#include <vector>

namespace gh {

enum class Cover { Solid, Edged };

// Atlas texels [x0, x1) x [y0, y1) (y down, as in the atlas).
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Cover cover = Cover::Edged;
};

// The ways the texels [x0, x1) x [y0, y1) of the sprite sheet come apart into rectangles, each
// solid throughout (every texel fully opaque) or edged (to be drawn with the atlas), leaving out
// what is clear: from the plainest, one rectangle round all that shows, to the finest, a large
// uniform part taken out again and again from what is left. Which pays depends on how many
// pixels the quad covers, since each part costs the rasteriser a quad to set up. A stretch that
// is not within one sprite's slot (the font's glyphs) stays whole and edged. Worked out once for
// each stretch and kept.
inline constexpr int kCoverLevels = 3;
using CoverChoices = std::array<std::vector<TexelRect>, kCoverLevels>;
const CoverChoices& coversOf(int x0, int y0, int x1, int y1);

}  // namespace gh
