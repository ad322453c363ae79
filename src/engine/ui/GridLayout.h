// Lays its active children out in a grid of equal cells, centred in its own rectangle, row by
// row from the top left. Each child is then placed by its own RectTransform inside its cell, so
// a cell can hold a smaller icon or a stretched card. The grid takes `columns` across when its
// rectangle is wider than tall and `uprightColumns` when it is taller (a phone held upright).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace gh {

class GridLayout : public Component {
 public:
  Vec2 cellSize{150, 150};
  Vec2 spacing{10, 10};
  int columns = 5;
  int uprightColumns = 2;

  GridLayout() { skipFrames(); }
  // The rectangle of cell `index` of `count` in `area`.
  UiRect cell(const UiRect& area, int index, int count) const;
};

}  // namespace gh
