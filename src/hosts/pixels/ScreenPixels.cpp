/*
 * Paints cells into a buffer of 0xRRGGBB pixels. drawCellPixels does the work for one cell, taking
 * its colours, glyph and cursor from the shown screen, and drawScreenPixels repeats it over the
 * whole grid. Nothing is kept between calls, so a cell can be painted alone and in any order.
 */
#include "hosts/pixels/ScreenPixels.h"

#include "hosts/pc/Palette.h"
#include "hosts/pixels/PcFont.h"

namespace zz {

namespace {

// The glyph rows the cursor fills: the PC's two scan lines at the bottom, or the lower half.
int cursorTopRow(CursorShape shape) {
  switch (shape) {
    case CursorShape::Underline:
      return 6;
    case CursorShape::LowerHalf:
      return 4;
  }
  return 6;
}

}  // namespace

std::uint32_t pcColorPixel(int pcColor) {
  const Rgb rgb = pcColorRgb(pcColor);
  return std::uint32_t{rgb.red} << 16 | std::uint32_t{rgb.green} << 8 | rgb.blue;
}

void drawCellPixels(const ShownScreen& screen, CellPosition cell, bool cursorShown,
                    ScreenPixelSpan pixels) {
  const ShownCell& shown = screen.at(cell.row, cell.column);
  const std::uint32_t foreground = pcColorPixel(shown.foreground);
  const std::uint32_t background = pcColorPixel(shown.background);
  const Glyph& glyph = kPcFont[shown.code];
  const ShownCursor& cursor = screen.cursor();
  const bool cursorHere =
      cursorShown && cursor.visible && cursor.row == cell.row && cursor.column == cell.column;
  // Without a cursor here the top is 8, one past the last glyph row, so the test in the loop never
  // holds.
  const int cursorTop = cursorHere ? cursorTopRow(cursor.shape) : kGlyphHeightPixels;

  const int left = (cell.column - 1) * kGlyphWidthPixels;
  const int top = (cell.row - 1) * kGlyphHeightPixels;
  for (int row = 0; row < kGlyphHeightPixels; ++row) {
    // A cursor row has all its bits set, so it covers the glyph with the cell's foreground colour.
    const std::uint8_t bits = row >= cursorTop ? 0xFF : glyph[static_cast<std::size_t>(row)];
    // For row 2, column 3, the first line starts at 8 * 320 + 16 = 2576.
    std::uint32_t* line =
        pixels.data() + static_cast<std::size_t>(top + row) * kScreenWidthPixels + left;
    for (int x = 0; x < kGlyphWidthPixels; ++x)
      line[x] = (bits & (0x80 >> x)) != 0 ? foreground : background;
  }
}

void drawScreenPixels(const ShownScreen& screen, bool cursorShown, ScreenPixelSpan pixels) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column)
      drawCellPixels(screen, {row, column}, cursorShown, pixels);
  }
}

}  // namespace zz
