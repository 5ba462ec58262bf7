#pragma once

#include <string>
#include <vector>

#include "console/Screen.h"
#include "hosts/pc/Glyphs.h"

namespace zz {

// Columns `first` to `last` of a row, counted from 1.
struct ColumnRange {
  int first = 1;
  int last = Screen::kColumns;
};

// One row of the screen as text, one glyph a cell (a blank as a blank).
std::string rowText(const Screen& screen, int row, ColumnRange columns = {},
                    GlyphSet glyphs = GlyphSet::Unicode);
// The 25 rows as text.
std::vector<std::string> screenRows(const Screen& screen, GlyphSet glyphs = GlyphSet::Unicode);
// The colours as 25 rows of 40 cells of two characters: the foreground as a hex digit 0-F, then
// the background as a digit 0-7, or as a letter a-h (0-7) when the cell blinks. "30" is cyan on
// black, "3a" blinking cyan on black, "06" black on brown.
std::vector<std::string> attributeRows(const Screen& screen);
// The screen as a text to print elsewhere: each row without the blanks that end it, without
// the blank rows above and below the rest, each row ending in a line feed.
std::string trimmedScreenText(const Screen& screen, GlyphSet glyphs);

}  // namespace zz
