#pragma once

#include <array>
#include <cstdint>

#include "console/CellAttribute.h"

namespace zz {

enum class CursorShape : std::uint8_t { Underline, LowerHalf };

// The 25x40 text screen: its cells, the cursor and a counter of changes that hosts use to
// skip presenting a screen that has not changed. Rows and columns count from 1.
class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 40;

  const Cell& at(int row, int column) const { return cells_[index(row, column)]; }
  // Every cell, row by row.
  const std::array<Cell, kRows * kColumns>& cells() const { return cells_; }
  void put(int row, int column, Cell cell);
  // Fills the whole screen with blanks in `attribute`.
  void fill(CellAttribute attribute);
  // Moves rows top+1..bottom up by one and blanks row `bottom` in `attribute`.
  void scrollUp(int top, int bottom, CellAttribute attribute);

  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  bool cursorVisible() const { return cursorVisible_; }
  CursorShape cursorShape() const { return cursorShape_; }
  void setCursor(int row, int column);
  void setCursorVisible(bool visible);
  void setCursorShape(CursorShape shape);

  // Grows by one at every change of a cell or of the cursor.
  std::uint64_t generation() const { return generation_; }

 private:
  static int index(int row, int column) { return (row - 1) * kColumns + (column - 1); }

  std::array<Cell, kRows * kColumns> cells_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = false;
  CursorShape cursorShape_ = CursorShape::Underline;
  std::uint64_t generation_ = 0;
};

}  // namespace zz
