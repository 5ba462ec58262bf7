/*
 * Checks how a 25-row, 40-column text screen is turned into strings: plain rows, one trimmed text,
 * and rows of attributes. Each test writes cells into a Screen and compares the strings whole.
 * Screen rows and columns count from 1 while the returned vectors count from 0, so screen row 3 is
 * rows[2].
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "hosts/pc/ScreenText.h"

namespace zz {
namespace {

// Each byte becomes one cell's code as it stands, with the default attribute, so accented text
// must be given as code page 437 bytes, not UTF-8.
void put(Screen& screen, int row, int column, std::string_view text) {
  for (char c : text) screen.put(row, column++, Cell{static_cast<std::uint8_t>(c), {}});
}

TEST(ScreenTextTest, RowsAreCodePage437AsUtf8OneGlyphACell) {
  Screen screen;
  put(screen, 1, 1, "\xc9\xcd\xbb");
  put(screen, 3, 38,
      "r\x8a"
      "g");
  screen.put(3, 37, Cell{0, {}});
  screen.put(3, 36, Cell{255, {}});

  const std::vector<std::string> rows = screenRows(screen);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "╔═╗" + std::string(37, ' '));
  EXPECT_EQ(rows[1], std::string(40, ' '));
  EXPECT_EQ(rows[2], std::string(37, ' ') + "règ");  // 0 and 255 show as blanks

  EXPECT_EQ(rowText(screen, 3, {38, 40}), "règ");
  EXPECT_EQ(rowText(screen, 1, {2, 2}), "═");
  EXPECT_EQ(rowText(screen, 1, {1, 3}, GlyphSet::Ascii), "+=+");
}

TEST(ScreenTextTest, TheTrimmedTextDropsTrailingBlanksAndTheBlankRowsAround) {
  Screen screen;
  EXPECT_EQ(trimmedScreenText(screen, GlyphSet::Unicode), "");

  put(screen, 4, 3, "ERREUR");
  screen.put(4, 12, Cell{0, {}});
  screen.put(4, 13, Cell{255, {}});
  put(screen, 6, 1, "fen\x88tre");
  put(screen, 25, 1, " ");
  // Rows 1 to 3 vanish, but blank row 5 stays as an empty line and column 3 keeps its two leading
  // blanks.
  EXPECT_EQ(trimmedScreenText(screen, GlyphSet::Unicode), "  ERREUR\n\nfenêtre\n");
  EXPECT_EQ(trimmedScreenText(screen, GlyphSet::Ascii), "  ERREUR\n\nfenetre\n");

  put(screen, 25, 40, "X");
  // Rows 7 to 24 now lie between texts, giving 18 empty lines.
  EXPECT_EQ(trimmedScreenText(screen, GlyphSet::Unicode),
            "  ERREUR\n\nfenêtre\n" + std::string(18, '\n') + std::string(39, ' ') + "X\n");
}

TEST(ScreenTextTest, AttributesAreTheForegroundInHexThenTheBackgroundALetterWhenBlinking) {
  Screen screen;
  screen.put(1, 1, Cell{'a', {.foreground = 3, .blink = false, .background = 0}});
  screen.put(1, 2, Cell{'a', {.foreground = 15, .blink = true, .background = 7}});
  screen.put(25, 40, Cell{'a', {.foreground = 0, .blink = false, .background = 6}});
  std::string plain;  // light grey on black
  for (int column = 1; column <= 40; ++column) plain += "70";

  const std::vector<std::string> rows = attributeRows(screen);
  ASSERT_EQ(rows.size(), 25u);
  // Each cell takes two characters. Background 7 while blinking is the letter 7 places after 'a',
  // so 15 on 7 gives "Fh".
  EXPECT_EQ(rows[0], "30Fh" + plain.substr(4));
  EXPECT_EQ(rows[1], plain);
  EXPECT_EQ(rows[24], plain.substr(2) + "06");
}

}  // namespace
}  // namespace zz
