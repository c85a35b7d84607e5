/*
 * Works out grid columns, the size the cells need and each cell's rectangle. All of it rests on
 * the same column count, so size and placement agree for a given width.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayout::column_count(float width) const {
  if (columns > 0) return columns;
  float step = cell_size.x + spacing.x;
  if (step <= 0) return 1;
  // The last cell needs no gap after it, hence the added spacing: width 1040, cells 200 and
  // spacing 10 give 1050 / 210 = 5. The small term keeps rounding from losing that fifth column.
  return std::max(1, int(std::floor((width - 2 * padding.x + spacing.x) / step + 1e-4f)));
}

Vec2 GridLayout::preferred_size(float width, int count) const {
  int cols = column_count(width);
  int used = std::min(cols, std::max(count, 0));
  // Rounds up: 7 cells in 3 columns take 9 / 3 = 3 rows.
  int rows = count > 0 ? (count + cols - 1) / cols : 0;
  float w = 2 * padding.x + used * cell_size.x + std::max(0, used - 1) * spacing.x;
  float h = 2 * padding.y + rows * cell_size.y + std::max(0, rows - 1) * spacing.y;
  return {w, h};
}

Rect GridLayout::cell(const Rect& rect, int index, int count) const {
  int cols = column_count(rect.width());
  int used = std::min(cols, std::max(count, 1));
  float block = used * cell_size.x + std::max(0, used - 1) * spacing.x;
  float free = rect.width() - 2 * padding.x - block;
  float shift = align == HAlign::Left ? 0 : align == HAlign::Center ? free * 0.5f : free;
  int col = index % cols, row = index / cols;
  float x0 = rect.x0 + padding.x + shift + col * (cell_size.x + spacing.x);
  float top = rect.y1 - padding.y - row * (cell_size.y + spacing.y);
  return {x0, top - cell_size.y, x0 + cell_size.x, top};
}

}  // namespace engine
