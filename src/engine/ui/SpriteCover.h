// Which parts of a stretch of the sprite sheet show: a sprite's quad comes apart into the few
// rectangles that cover what it paints, so that its clear texels cost the rasteriser nothing and
// its solid ones are drawn without a texel fetch.
#pragma once

#include <vector>

namespace gh {

enum class Cover { Solid, Edged };

// Atlas texels [x0, x1) x [y0, y1) (y down, as in the atlas).
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Cover cover = Cover::Edged;
};

// The texels [x0, x1) x [y0, y1) of the sprite sheet as rectangles that leave out every clear
// texel that a large clear part holds, each either solid throughout (every texel fully opaque)
// or edged (to be drawn with the atlas). A stretch that is not within one sprite's slot (the
// font's glyphs) stays whole and edged. Worked out once for each stretch and kept.
const std::vector<TexelRect>& coverOf(int x0, int y0, int x1, int y1);

}  // namespace gh
