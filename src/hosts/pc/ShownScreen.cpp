/*
 * Compares each new screen with the cells kept from the frame before, and lists the positions that
 * differ.
 */
#include "hosts/pc/ShownScreen.h"

namespace zz {

void ShownScreen::update(const Screen& screen, bool blinkShown) {
  // Read before `valid_` is set, so only the first frame after an invalidate() changes everything.
  changedEverything_ = !valid_;
  valid_ = true;
  changedCount_ = 0;
  blinks_ = false;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      blinks_ = blinks_ || cell.attribute.blink;
      const bool hidden = cell.attribute.blink && !blinkShown;
      const ShownCell want{hidden ? std::uint8_t{' '} : cell.code, cell.attribute.foreground,
                           cell.attribute.background};
      // Stored before the comparison can skip the cell: a hidden letter may change while its shown
      // blank does not.
      characters_[index(row, column)] = cell.code;
      ShownCell& shown = cells_[index(row, column)];
      if (!changedEverything_ && shown == want) continue;
      shown = want;
      changed_[changedCount_++] = {row, column};
    }
  }
  cursor_ = {screen.cursorVisible(), screen.cursorRow(), screen.cursorColumn(),
             screen.cursorShape()};
}

}  // namespace zz
