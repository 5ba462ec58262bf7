/*
 * Works out what a display shows of the console screen in the current blink phase, and which cells
 * differ from the frame before. update() picks the cells to look at by comparing bytes with its
 * copy of the last screen; take() then refreshes that copy, the row's blink count and the shown
 * cell. Each update() restarts the change list.
 */
#include "hosts/pc/ShownScreen.h"

#include <cstring>
#include <numeric>
#include <type_traits>

namespace zz {

namespace {

constexpr std::size_t kRowCells = Screen::kColumns;

}  // namespace

void ShownScreen::update(const Screen& screen, bool blinkShown) {
  static_assert(std::has_unique_object_representations_v<Cell>, "cells compared as bytes");
  cursor_ = {screen.cursorVisible(), screen.cursorRow(), screen.cursorColumn(),
             screen.cursorShape()};
  const std::array<Cell, kCells>& cells = screen.cells();
  changedEverything_ = !valid_;
  // Reset before the early return, so an unchanged frame lists no cells.
  changedCount_ = 0;
  const bool phaseTurned = blinkShown != blinkShown_;
  // Set before any take(), which hides blinking cells by it.
  blinkShown_ = blinkShown;
  // A host updates at every wake, and the screen has mostly not changed since: only a row that
  // changed, or one whose blinking cells the phase turns, is looked at cell by cell.
  if (valid_ && (!phaseTurned || !blinks_) &&
      std::memcmp(cells.data(), screenCells_.data(), sizeof screenCells_) == 0) {
    return;
  }
  for (std::size_t row = 0; row < Screen::kRows; ++row) {
    const std::size_t first = row * kRowCells;
    if (changedEverything_ || (phaseTurned && rowBlinkingCells_[row] > 0)) {
      for (std::size_t i = first; i < first + kRowCells; ++i) take(i, cells[i]);
    } else if (std::memcmp(&cells[first], &screenCells_[first], kRowCells * sizeof(Cell)) != 0) {
      for (std::size_t i = first; i < first + kRowCells; ++i) {
        if (cells[i] != screenCells_[i]) take(i, cells[i]);
      }
    }
  }
  valid_ = true;
  blinks_ = std::reduce(rowBlinkingCells_.begin(), rowBlinkingCells_.end()) > 0;
}

void ShownScreen::take(std::size_t i, const Cell& cell) {
  // Moves by +1, 0 or -1 against the old copy, so it must precede the overwrite below.
  rowBlinkingCells_[i / kRowCells] +=
      static_cast<int>(cell.attribute.blink) - static_cast<int>(screenCells_[i].attribute.blink);
  screenCells_[i] = cell;
  characters_[i] = cell.code;
  const bool hidden = cell.attribute.blink && !blinkShown_;
  const ShownCell want{hidden ? std::uint8_t{' '} : cell.code, cell.attribute.foreground,
                       cell.attribute.background};
  // A blinking blank with unchanged colours looks alike in both phases, so it is not listed.
  if (!changedEverything_ && cells_[i] == want) return;
  cells_[i] = want;
  const int at = static_cast<int>(i);
  // With 40 columns, cell 85 is row 3, column 6.
  changed_[changedCount_++] = {at / Screen::kColumns + 1, at % Screen::kColumns + 1};
}

}  // namespace zz
