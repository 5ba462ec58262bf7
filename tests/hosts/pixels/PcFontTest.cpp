#include <gtest/gtest.h>

#include <map>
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

TEST(PcFontTest, EveryCodeHasAGlyphOfItsOwn) {
  // As on the PC, the blanks 0, 32 and 255 alone look alike.
  std::map<Glyph, int> codeOf;
  for (int code = 1; code <= 254; ++code) {
    if (code == 32) continue;
    const auto [first, added] = codeOf.emplace(kPcFont[code], code);
    EXPECT_TRUE(added) << "code " << code << " draws as code " << first->second;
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
      {197,  // ┼ the single lines
       {"...##...", "...##...", "...##...", "...##...", "########", "...##...", "...##...",
        "...##..."}},
      {205,  // ═ the double line
       {"........", "........", "########", "........", "########", "........", "........",
        "........"}},
      {201,  // ╔ its corner
       {"........", "........", "..######", "..##....", "..##.###", "..##.##.", "..##.##.",
        "..##.##."}},
      {203,  // ╦ its tee
       {"........", "........", "########", "........", "####.###", "..##.##.", "..##.##.",
        "..##.##."}},
      {206,  // ╬ its cross
       {"..##.##.", "..##.##.", "####.###", "........", "####.###", "..##.##.", "..##.##.",
        "..##.##."}},
      {184,  // ╕ a single line turning into a double one
       {"........", "........", "#####...", "...##...", "#####...", "...##...", "...##...",
        "...##..."}},
      {199,  // ╟ a single line leaving a double one
       {"..##.##.", "..##.##.", "..##.##.", "..##.##.", "..##.###", "..##.##.", "..##.##.",
        "..##.##."}},
      {216,  // ╪ a double line across a single one
       {"...##...", "...##...", "########", "...##...", "########", "...##...", "...##...",
        "...##..."}},
      {30,  // ▲
       {"........", "...##...", "..####..", ".######.", "########", "########", "........",
        "........"}},
      {224,  // α
       {"........", "........", ".###.##.", "##.###..", "##..#...", "##.###..", ".###.##.",
        "........"}},
      {237,  // φ
       {".....##.", "....##..", ".######.", "##.##.##", "##.##.##", ".######.", ".##.....",
        "##......"}},
  };
  for (const Case& c : cases) EXPECT_EQ(kPcFont[c.code], glyphOf(c.rows)) << c.code;

  // Box lines meet their neighbours: ─ crosses the cell from edge to edge on one row, │ from
  // top to bottom in one column.
  int fullRows = 0;
  for (std::uint8_t row : kPcFont[196]) fullRows += row == 0xFF ? 1 : (row == 0 ? 0 : 100);
  EXPECT_EQ(fullRows, 1);
  const std::uint8_t column = kPcFont[179][0];
  EXPECT_NE(column, 0);
  for (std::uint8_t row : kPcFont[179]) EXPECT_EQ(row, column);
}

// Each box line meets its neighbours' on every edge it reaches: a single line with the stroke
// of │ or ─, a double one with the two strokes of ║ or ═.
TEST(PcFontTest, BoxLinesMeetTheirNeighbours) {
  // Codes 179 to 218: the line each sends up, down, left and right, single or double.
  const char* const kArms[] = {
      "11..", "111.", "112.", "221.", ".21.", ".12.", "222.", "22..",  // │ ┤ ╡ ╢ ╖ ╕ ╣ ║
      ".22.", "2.2.", "2.1.", "1.2.", ".11.", "1..1", "1.11", ".111",  // ╗ ╝ ╜ ╛ ┐ └ ┴ ┬
      "11.1", "..11", "1111", "11.2", "22.1", "2..2", ".2.2", "2.22",  // ├ ─ ┼ ╞ ╟ ╚ ╔ ╩
      ".222", "22.2", "..22", "2222", "1.22", "2.11", ".122", ".211",  // ╦ ╠ ═ ╬ ╧ ╨ ╤ ╥
      "2..1", "1..2", ".1.2", ".2.1", "2211", "1122", "1.1.", ".1.1",  // ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌
  };
  // An edge as the pixels on it: a row's, or a column's with the top row as bit 7.
  const auto edge = [](char arm, bool across) -> std::uint8_t {
    if (arm == '1') return across ? 0x18 : 0x08;
    if (arm == '2') return across ? 0x36 : 0x28;
    return 0x00;
  };
  const auto column = [](const Glyph& glyph, int x) {
    std::uint8_t pixels = 0;
    for (std::size_t row = 0; row < glyph.size(); ++row) {
      if ((glyph[row] & (0x80 >> x)) != 0) pixels |= static_cast<std::uint8_t>(0x80 >> row);
    }
    return pixels;
  };
  for (int code = 179; code <= 218; ++code) {
    const std::string arms = kArms[code - 179];
    const Glyph& glyph = kPcFont[code];
    EXPECT_EQ(glyph[0], edge(arms[0], true)) << code << " up";
    EXPECT_EQ(glyph[7], edge(arms[1], true)) << code << " down";
    EXPECT_EQ(column(glyph, 0), edge(arms[2], false)) << code << " left";
    EXPECT_EQ(column(glyph, 7), edge(arms[3], false)) << code << " right";
  }
  // The halves of an integral go on into │.
  EXPECT_EQ(kPcFont[244][7], kPcFont[179][7]);
  EXPECT_EQ(kPcFont[245][0], kPcFont[179][0]);
}

// Where a glyph is drawn here, the console font's is never taken.
TEST(PcFontTest, DrawnGlyphsAreTheFonts) {
  for (int code = 1; code <= 254; ++code) {
    if (const auto drawn = drawnGlyph(cp437ToUnicode(static_cast<std::uint8_t>(code)))) {
      EXPECT_EQ(kPcFont[code], *drawn) << code;
    }
  }
  EXPECT_FALSE(drawnGlyph(U'A').has_value());
}

}  // namespace
}  // namespace zz
