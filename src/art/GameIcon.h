// The game's icon, drawn from shapes at any size: a rounded tile in the colours of a late
// afternoon sky (gold above, deep orange below), the white sun going down, and on it the red
// cross of the ambulance. The window shows it, and the desktop's icons are made from it at
// build time; dist/golden-hour.svg is the same drawing by hand, for the scalable icon.
#pragma once

#include "engine/render/RenderSurface.h"

namespace gh {

// A square RGBA picture, size pixels a side (at least 1), transparent outside the tile.
Picture drawGameIcon(int size);

}  // namespace gh
