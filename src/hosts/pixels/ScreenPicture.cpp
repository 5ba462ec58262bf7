/*
 * Keeps a picture between frames and redraws the cells that may differ. draw resets the bounds,
 * drawCell paints a cell and widens them, and changedArea turns them into pixels. Each frame needs
 * its draw, as the screen lists only its last frame's changes.
 */
#include "hosts/pixels/ScreenPicture.h"

#include <algorithm>

namespace zz {

void ScreenPicture::draw(const ShownScreen& screen, bool cursorShown) {
  // The bounds start inside out, so the first cell drawn sets all four.
  topRow_ = Screen::kRows + 1;
  bottomRow_ = 0;
  leftColumn_ = Screen::kColumns + 1;
  rightColumn_ = 0;

  const ShownCursor& cursor = screen.cursor();
  ShownCursor nowDrawn = cursor;
  nowDrawn.visible = cursor.visible && cursorShown;

  if (!drawn_ || screen.changedEverything()) {
    drawn_ = true;
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int column = 1; column <= Screen::kColumns; ++column)
        drawCell(screen, {row, column}, cursorShown);
    }
  } else {
    for (const CellPosition& cell : screen.changedCells()) drawCell(screen, cell, cursorShown);
    if (nowDrawn != drawnCursor_) {
      // The old cell is painted against the present cursor, which erases the block left there when
      // the cursor moved or was hidden.
      if (drawnCursor_.visible)
        drawCell(screen, {drawnCursor_.row, drawnCursor_.column}, cursorShown);
      if (nowDrawn.visible) drawCell(screen, {nowDrawn.row, nowDrawn.column}, cursorShown);
    }
  }
  drawnCursor_ = nowDrawn;
}

void ScreenPicture::drawCell(const ShownScreen& screen, CellPosition cell, bool cursorShown) {
  drawCellPixels(screen, cell, cursorShown, pixels_);
  topRow_ = std::min(topRow_, cell.row);
  bottomRow_ = std::max(bottomRow_, cell.row);
  leftColumn_ = std::min(leftColumn_, cell.column);
  rightColumn_ = std::max(rightColumn_, cell.column);
}

PixelArea ScreenPicture::changedArea() const {
  if (bottomRow_ < topRow_) return {};
  // Row 2, column 3 alone gives x = 16, y = 8 and a size of 8 by 8.
  return {(leftColumn_ - 1) * kGlyphWidthPixels, (topRow_ - 1) * kGlyphHeightPixels,
          (rightColumn_ - leftColumn_ + 1) * kGlyphWidthPixels,
          (bottomRow_ - topRow_ + 1) * kGlyphHeightPixels};
}

}  // namespace zz
