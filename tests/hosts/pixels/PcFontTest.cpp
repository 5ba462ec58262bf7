/*
 * Checks the 256-glyph font table through the bits of its glyphs. Some glyphs are compared with
 * shapes spelled out as text, box lines by the property that lets them join, and a few symbols
 * with the separate drawings they must come from. A glyph is eight bytes, one a row from the top,
 * with the leftmost pixel in the highest bit.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/Cp437.h"
#include "hosts/pixels/DrawnGlyphs.h"
#include "hosts/pixels/PcFont.h"

namespace zz {
namespace {

// A glyph written as rows of '#' and '.'.
Glyph glyphOf(const std::array<std::string, 8>& rows) {
  Glyph glyph{};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t x = 0; x < 8; ++x) {
      // Column 0 sets 0x80 and column 7 sets 0x01, so "..###..." becomes 0x38.
      if (rows[row][x] == '#') glyph[row] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  return glyph;
}

bool anyPixel(const Glyph& glyph) {
  for (std::uint8_t row : glyph) {
    if (row != 0) return true;
  }
  return false;
}

TEST(PcFontTest, EveryCodeButTheBlanksShowsAGlyph) {
  for (int code : {0, 32, 255}) EXPECT_FALSE(anyPixel(kPcFont[code])) << code;
  for (int code = 1; code <= 254; ++code) {
    if (code == 32) continue;
    EXPECT_TRUE(anyPixel(kPcFont[code])) << code;
  }
}

TEST(PcFontTest, GlyphsHaveTheirShapes) {
  struct Case {
    int code;
    std::array<std::string, 8> rows;
  };
  const Case cases[] = {
      {'A',
       {"..###...", ".##.##..", "##...##.", "#######.", "##...##.", "##...##.", "##...##.",
        "........"}},
      {219,  // █
       {"########", "########", "########", "########", "########", "########", "########",
        "########"}},
      {220,  // ▄
       {"........", "........", "........", "........", "########", "########", "########",
        "########"}},
  };
  for (const Case& c : cases) EXPECT_EQ(kPcFont[c.code], glyphOf(c.rows)) << c.code;

  // Box lines meet their neighbours: ─ crosses the cell from edge to edge on one row, │ from
  // top to bottom in one column.
  int fullRows = 0;
  // A full row adds 1, an empty one 0 and a partly set one 100, so a sum of 1 proves one full row
  // and seven empty ones: a single broken row would already give at least 100.
  for (std::uint8_t row : kPcFont[196]) fullRows += row == 0xFF ? 1 : (row == 0 ? 0 : 100);
  EXPECT_EQ(fullRows, 1);
  // The top row serves as the pattern the other rows must repeat, and must not be empty, or a
  // blank glyph would pass.
  const std::uint8_t column = kPcFont[179][0];
  EXPECT_NE(column, 0);
  for (std::uint8_t row : kPcFont[179]) EXPECT_EQ(row, column);
}

TEST(PcFontTest, TheGlyphsTheConsoleFontLacksAreOurDrawings) {
  for (char32_t point : {U'►', U'◄', U'₧', U'⌐', U'∞', U'∩', U'≡'}) {
    const auto code = unicodeToCp437(point);
    ASSERT_TRUE(code.has_value());
    const auto drawn = drawnGlyph(point);
    ASSERT_TRUE(drawn.has_value()) << static_cast<int>(*code);
    EXPECT_TRUE(anyPixel(*drawn));
    EXPECT_EQ(kPcFont[*code], *drawn) << static_cast<int>(*code);
  }
  EXPECT_FALSE(drawnGlyph(U'A').has_value());
}

}  // namespace
}  // namespace zz
