#include "hosts/pc/ScreenReading.h"

#include <bitset>
#include <span>
#include <string_view>

#include "hosts/pc/Glyphs.h"

namespace zz {
namespace {

using Characters = std::array<std::uint8_t, Screen::kRows * Screen::kColumns>;

constexpr std::string_view kPieceGap = " \xE2\x80\x93 ";  // " – "

std::uint8_t at(const Characters& cells, int row, int column) {
  return cells[static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1)];
}

// 0 and 255 show as blanks too; box lines, shades and blocks only decorate.
bool isDecoration(std::uint8_t code) {
  return code >= 176 && code <= 223;
}
bool isText(std::uint8_t code) {
  return code != ' ' && code != 0 && code != 255 && !isDecoration(code);
}

// Columns `first` to `last` of a row of cells.
struct Span {
  int row = 1;
  int first = 1;
  int last = Screen::kColumns;
};

// The last column of the span holding text, or first - 1.
int lastText(const Characters& cells, Span span) {
  int last = span.first - 1;
  for (int column = span.first; column <= span.last; ++column) {
    if (isText(at(cells, span.row, column))) last = column;
  }
  return last;
}

// A span's text as codes, its blanks run together and none at its ends. Not a string: in the
// page, a local with a destructor gives each call that may throw an unwinding path of its own.
struct PieceText {
  std::array<std::uint8_t, Screen::kColumns> codes{};
  std::size_t size = 0;

  std::span<const std::uint8_t> view() const { return std::span(codes).first(size); }
  friend bool operator==(const PieceText&, const PieceText&) = default;
};

PieceText textOf(const Characters& cells, Span span) {
  PieceText text;
  bool gap = false;
  for (int column = span.first; column <= span.last; ++column) {
    const std::uint8_t code = at(cells, span.row, column);
    if (!isText(code)) {
      gap = text.size > 0;
      continue;
    }
    if (gap) text.codes[text.size++] = ' ';
    gap = false;
    text.codes[text.size++] = code;
  }
  return text;
}

// Whether columns first to `through` hold the same in both.
bool sameThrough(const Characters& a, const Characters& b, Span span, int through) {
  for (int column = span.first; column <= through; ++column) {
    if (at(a, span.row, column) != at(b, span.row, column)) return false;
  }
  return true;
}

bool isCapitalWords(std::span<const std::uint8_t> text) {
  for (std::uint8_t code : text) {
    if (code != ' ' && (code < 'A' || code > 'Z')) return false;
  }
  return !text.empty();
}

// The text as it reads, or spelled: each character apart, "B, U, S", so that a reader spells
// rather than reads, blanks dropped.
void appendText(std::string& out, std::span<const std::uint8_t> text, bool spell = false) {
  bool first = true;
  for (std::uint8_t code : text) {
    if (spell && code == ' ') continue;
    if (spell && !first) out += ", ";
    appendGlyph(out, code, GlyphSet::Unicode);
    first = false;
  }
}

// The text with each value spelled: a capital word right after a ':' or a '=' ("BS" in
// "CONSONNES: BS"), and only that word, so that a label after it is read ("FIN" in
// "DEBUT = F FIN = E"); a comma after a value that more text follows.
void appendValuesSpelled(std::string& out, std::span<const std::uint8_t> text) {
  bool afterLabel = false;
  bool valueSpelled = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != ' ') ++end;
    const std::span<const std::uint8_t> word = text.subspan(start, end - start);
    if (start > 0) out += valueSpelled ? ", " : " ";
    valueSpelled = afterLabel && isCapitalWords(word);
    appendText(out, word, valueSpelled);
    afterLabel = word.back() == ':' || word.back() == '=';
    start = end + 1;
  }
}

// Whether the cell draws a line that runs up or down: every box-drawing character but the two
// horizontal lines.
bool isVerticalLine(std::uint8_t code) {
  return code >= 179 && code <= 218 && code != 196 && code != 205;
}

using Dividers = std::bitset<Screen::kColumns + 1>;

// The columns of a row that hold a vertical line.
Dividers dividersOf(const Characters& cells, int row) {
  Dividers dividers;
  for (int column = 1; column <= Screen::kColumns; ++column) {
    dividers[static_cast<std::size_t>(column)] = isVerticalLine(at(cells, row, column));
  }
  return dividers;
}

}  // namespace

bool ScreenReading::settle(const ShownScreen& shown) {
  const Characters& cells = shown.characters();
  if (cells == settled_) return false;

  text_.clear();
  announcement_.clear();
  // Begins a line of the announcement.
  const auto say = [this]() -> std::string& {
    if (!announcement_.empty()) announcement_ += '\n';
    return announcement_;
  };
  // Whether the last line said is a label waiting for its word: a piece ending in ':'.
  bool labelSaid = false;
  // Reads columns `first` to `last` of a row as a line: its pieces, the runs between
  // decoration that hold text.
  const auto readLine = [&](int row, int firstColumn, int lastColumn) {
    bool lineRead = false;
    int first = firstColumn;
    for (int column = firstColumn; column <= lastColumn + 1; ++column) {
      if (column <= lastColumn && !isDecoration(at(cells, row, column))) continue;
      const Span piece{row, first, column - 1};
      first = column + 1;
      const int isLast = lastText(cells, piece);
      if (isLast < piece.first) continue;
      const PieceText now = textOf(cells, piece);
      if (lineRead) {
        text_ += kPieceGap;
      } else if (!text_.empty()) {
        text_ += '\n';
      }
      appendText(text_, now.view());
      lineRead = true;

      if (now == textOf(settled_, piece)) continue;
      const int wasLast = lastText(settled_, piece);
      if (wasLast >= piece.first && sameThrough(cells, settled_, piece, wasLast)) {
        appendText(say(), textOf(cells, {row, wasLast + 1, piece.last}).view(), true);
      } else if (isLast < wasLast && sameThrough(cells, settled_, piece, isLast)) {
        appendText(say(), now.view(), isCapitalWords(now.view()));
      } else if (labelSaid && isCapitalWords(now.view())) {
        announcement_ += ' ';
        appendText(announcement_, now.view());
        appendText(say(), now.view(), true);
      } else {
        appendValuesSpelled(say(), now.view());
        labelSaid = now.codes[now.size - 1] == ':';
        continue;
      }
      labelSaid = false;
    }
  };
  // Rows whose vertical lines stand in the same columns make panels: each panel is read whole,
  // top to bottom, before the one to its right.
  for (int top = 1; top <= Screen::kRows;) {
    const Dividers dividers = dividersOf(cells, top);
    int bottom = top;
    while (bottom < Screen::kRows && dividersOf(cells, bottom + 1) == dividers) ++bottom;
    for (int first = 1; first <= Screen::kColumns;) {
      int last = first;
      while (last < Screen::kColumns && !dividers[static_cast<std::size_t>(last + 1)]) ++last;
      for (int row = top; row <= bottom; ++row) readLine(row, first, last);
      first = last + 2;
    }
    top = bottom + 1;
  }
  settled_ = cells;
  return true;
}

}  // namespace zz
