#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "console/Screen.h"

namespace zz {

// A cell as a display shows it: blinking applied, so a blinking cell in its hidden phase is a
// blank in its colours.
struct ShownCell {
  std::uint8_t code = ' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;

  friend bool operator==(const ShownCell&, const ShownCell&) = default;
};

// Counted from 1, as on the console's Screen.
struct CellPosition {
  int row = 1;
  int column = 1;

  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

struct ShownCursor {
  bool visible = false;
  int row = 1;
  int column = 1;
  CursorShape shape = CursorShape::Underline;

  friend bool operator==(const ShownCursor&, const ShownCursor&) = default;
};

// The screen as a display shows it, frame after frame, and what each frame changed, so a host
// draws only the cells that differ from what its display already holds.
class ShownScreen {
 public:
  // The next frame: `screen` with its blinking cells shown or hidden.
  void update(const Screen& screen, bool blinkShown);
  // What the display holds is no longer known (a new window, a resize, a suspend): the next
  // frame changes everything.
  void invalidate() { valid_ = false; }

  const ShownCell& at(int row, int column) const { return cells_[index(row, column)]; }
  // The cells' characters row by row, in either blink phase: what they show when blinking
  // cells are shown.
  const std::array<std::uint8_t, Screen::kRows * Screen::kColumns>& characters() const {
    return characters_;
  }
  // The cells the last frame changed, row by row; all of them when it changed everything.
  std::span<const CellPosition> changedCells() const {
    return std::span(changed_).first(changedCount_);
  }
  // Whether the last frame changed everything: the display is to be drawn afresh.
  bool changedEverything() const { return changedEverything_; }
  // Whether the last frame holds a blinking cell, so that blink phases matter.
  bool blinks() const { return blinks_; }
  const ShownCursor& cursor() const { return cursor_; }

 private:
  static constexpr std::size_t kCells = Screen::kRows * Screen::kColumns;
  static std::size_t index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1);
  }

  // Cell `i` of the screen is now `cell`, shown in the frame's phase.
  void take(std::size_t i, const Cell& cell);

  // The screen's cells the frame was made of, how many of them blink in each row, and its phase.
  std::array<Cell, kCells> screenCells_{};
  std::array<int, Screen::kRows> rowBlinkingCells_{};
  bool blinkShown_ = true;
  std::array<ShownCell, kCells> cells_{};
  std::array<std::uint8_t, kCells> characters_{};
  std::array<CellPosition, kCells> changed_{};
  std::size_t changedCount_ = 0;
  bool changedEverything_ = false;
  bool valid_ = false;
  bool blinks_ = false;
  ShownCursor cursor_{};
};

}  // namespace zz
