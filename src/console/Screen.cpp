/*
 * Changes the cell grid and the cursor, raising generation_ so that a host can compare it with the
 * value it last presented. Cursor setters leave it alone when nothing differs; put, fill and
 * scrollUp raise it regardless.
 */
#include "console/Screen.h"

#include <algorithm>

namespace zz {

// Row and column must be in range; nothing here checks them.
void Screen::put(int row, int column, Cell cell) {
  cells_[index(row, column)] = cell;
  ++generation_;
}

void Screen::fill(CellAttribute attribute) {
  cells_.fill(Cell{' ', attribute});
  ++generation_;
}

void Screen::scrollUp(int top, int bottom, CellAttribute attribute) {
  auto first = cells_.begin() + index(top, 1);
  auto last = cells_.begin() + index(bottom, 1) + kColumns;
  // Copying forwards suits the overlap, as each row lands above its source. With top equal to
  // bottom, nothing is copied.
  std::copy(first + kColumns, last, first);
  std::fill(last - kColumns, last, Cell{' ', attribute});
  ++generation_;
}

void Screen::setCursor(int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  cursorRow_ = row;
  cursorColumn_ = column;
  ++generation_;
}

void Screen::setCursorVisible(bool visible) {
  if (visible == cursorVisible_) return;
  cursorVisible_ = visible;
  ++generation_;
}

void Screen::setCursorShape(CursorShape shape) {
  if (shape == cursorShape_) return;
  cursorShape_ = shape;
  ++generation_;
}

}  // namespace zz
