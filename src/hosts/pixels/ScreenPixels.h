#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "console/Screen.h"
#include "hosts/pc/ShownScreen.h"
#include "hosts/pixels/Glyph.h"

namespace zz {

// The PC's 40x25 text screen as its 320x200 picture: 8x8 pixels a cell, 0xRRGGBB pixels row by
// row from the top left, as a window's texture or a page's canvas takes them.
inline constexpr int kScreenWidthPixels = Screen::kColumns * kGlyphWidthPixels;
inline constexpr int kScreenHeightPixels = Screen::kRows * kGlyphHeightPixels;
inline constexpr std::size_t kScreenPixels =
    static_cast<std::size_t>(kScreenWidthPixels) * kScreenHeightPixels;

using ScreenPixelSpan = std::span<std::uint32_t, kScreenPixels>;

// The PC colour 0 to 15 as a pixel.
std::uint32_t pcColorPixel(int pcColor);

// Draws one cell of `screen`: its glyph's set bits in the foreground colour, the rest in the
// background, and over it the cursor, in the foreground colour, if the cursor is visible there
// and `cursorShown` (its blink phase).
void drawCellPixels(const ShownScreen& screen, CellPosition cell, bool cursorShown,
                    ScreenPixelSpan pixels);
// Draws every cell of `screen`.
void drawScreenPixels(const ShownScreen& screen, bool cursorShown, ScreenPixelSpan pixels);

}  // namespace zz
