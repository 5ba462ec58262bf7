/*
 * Turns the cells of a screen into lines of text, only reading the screen. Both text views are
 * built on rowText: screenRows asks it for whole rows, trimmedScreenText for rows cut after their
 * last non-blank cell. attributeRows leaves the characters aside and writes the colours instead.
 */
#include "hosts/pc/ScreenText.h"

namespace zz {
namespace {

// 0 and 255 show as blanks too.
bool isBlank(std::uint8_t code) {
  return code == ' ' || code == 0 || code == 255;
}

}  // namespace

std::string rowText(const Screen& screen, int row, ColumnRange columns, GlyphSet glyphs) {
  std::string text;
  for (int column = columns.first; column <= columns.last; ++column) {
    appendGlyph(text, screen.at(row, column).code, glyphs);
  }
  return text;
}

std::vector<std::string> screenRows(const Screen& screen, GlyphSet glyphs) {
  std::vector<std::string> rows;
  for (int row = 1; row <= Screen::kRows; ++row) rows.push_back(rowText(screen, row, {}, glyphs));
  return rows;
}

std::vector<std::string> attributeRows(const Screen& screen) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::vector<std::string> rows;
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::string text;
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const CellAttribute attribute = screen.at(row, column).attribute;
      text += kHex[attribute.foreground & 15];
      // A background of 3 gives '3' when steady and 'a' + 3 = 'd' when blinking; the mask keeps it
      // within eight values.
      text += static_cast<char>((attribute.blink ? 'a' : '0') + (attribute.background & 7));
    }
    rows.push_back(std::move(text));
  }
  return rows;
}

std::string trimmedScreenText(const Screen& screen, GlyphSet glyphs) {
  std::vector<std::string> rows;
  for (int row = 1; row <= Screen::kRows; ++row) {
    // Stays 0 on a blank row, so the range {1, 0} makes rowText's loop run no times and return an
    // empty string.
    int used = 0;
    for (int column = 1; column <= Screen::kColumns; ++column) {
      if (!isBlank(screen.at(row, column).code)) used = column;
    }
    rows.push_back(rowText(screen, row, {1, used}, glyphs));
  }
  std::size_t first = 0;
  while (first < rows.size() && rows[first].empty()) ++first;
  // When every row is empty, `first` has reached the end and the result is "".
  std::size_t last = rows.size();
  while (last > first && rows[last - 1].empty()) --last;
  std::string out;
  for (std::size_t i = first; i < last; ++i) out += rows[i] + "\n";
  return out;
}

}  // namespace zz
