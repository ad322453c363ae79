/*
 * Places a numbered cell in a grid centred on the area, filling rows from the top left, with a
 * separate column count for areas taller than wide.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

namespace gh {

UiRect GridLayout::cell(const UiRect& area, int index, int count) const {
  const Vec2 size = area.size();
  const int across = std::max(1, std::min(size.x >= size.y ? columns : uprightColumns, std::max(count, 1)));
  // Rounds up: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
  const int rows = (std::max(count, 1) + across - 1) / across;
  const Vec2 step = cellSize + spacing;
  // The last cell's spacing is taken off, as gaps lie only between cells.
  const Vec2 whole(float(across) * step.x - spacing.x, float(rows) * step.y - spacing.y);
  const Vec2 topLeft(area.centre().x - whole.x / 2, area.centre().y + whole.y / 2);
  const int column = index % across, row = index / across;
  UiRect r;
  r.min = Vec2(topLeft.x + float(column) * step.x, topLeft.y - float(row) * step.y - cellSize.y);
  r.max = r.min + cellSize;
  return r;
}

}  // namespace gh
