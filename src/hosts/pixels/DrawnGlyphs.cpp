#include "hosts/pixels/DrawnGlyphs.h"

#include <utility>

namespace zz {

namespace {

// Drawn in the font's manner: one pixel strokes, the bottom row left empty for the underline.
constexpr std::pair<char32_t, Glyph> kDrawn[] = {
    // ► pointing right
    {U'\u25BA',
     {0b10000000, 0b11100000, 0b11111000, 0b11111110, 0b11111000, 0b11100000, 0b10000000,
      0b00000000}},
    // ◄ pointing left
    {U'\u25C4',
     {0b00000010, 0b00001110, 0b00111110, 0b11111110, 0b00111110, 0b00001110, 0b00000010,
      0b00000000}},
    // ₧ the peseta: a P, then "ts"
    {U'\u20A7',
     {0b11111000, 0b11001100, 0b11001100, 0b11111010, 0b11000111, 0b11000010, 0b11000011,
      0b00000000}},
    // ⌐ a reversed not sign
    {U'\u2310',
     {0b00000000, 0b00000000, 0b00000000, 0b11111100, 0b11000000, 0b11000000, 0b00000000,
      0b00000000}},
    // ∞ infinity
    {U'\u221E',
     {0b00000000, 0b00000000, 0b01101100, 0b10010010, 0b10010010, 0b01101100, 0b00000000,
      0b00000000}},
    // ∩ intersection
    {U'\u2229',
     {0b00000000, 0b01111000, 0b11001100, 0b11001100, 0b11001100, 0b11001100, 0b00000000,
      0b00000000}},
    // ≡ identical to: three bars
    {U'\u2261',
     {0b00000000, 0b11111100, 0b00000000, 0b11111100, 0b00000000, 0b11111100, 0b00000000,
      0b00000000}},
};

}  // namespace

std::optional<Glyph> drawnGlyph(char32_t codePoint) {
  for (const auto& [drawnPoint, glyph] : kDrawn) {
    if (drawnPoint == codePoint) return glyph;
  }
  return std::nullopt;
}

}  // namespace zz
