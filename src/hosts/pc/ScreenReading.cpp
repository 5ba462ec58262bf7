#include "hosts/pc/ScreenReading.h"

#include <string_view>
#include <vector>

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

// The span's text, its blanks run together, none at its ends.
std::string textOf(const Characters& cells, Span span) {
  std::string text;
  bool gap = false;
  for (int column = span.first; column <= span.last; ++column) {
    const std::uint8_t code = at(cells, span.row, column);
    if (!isText(code)) {
      gap = !text.empty();
      continue;
    }
    if (gap) text += ' ';
    gap = false;
    appendGlyph(text, code, GlyphSet::Unicode);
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

// A row's pieces: the runs between decoration that hold text.
std::vector<Span> piecesOf(const Characters& cells, int row) {
  std::vector<Span> pieces;
  int first = 1;
  for (int column = 1; column <= Screen::kColumns + 1; ++column) {
    if (column <= Screen::kColumns && !isDecoration(at(cells, row, column))) continue;
    const Span span{row, first, column - 1};
    if (span.first <= span.last && lastText(cells, span) >= span.first) pieces.push_back(span);
    first = column + 1;
  }
  return pieces;
}

bool isCapitalWords(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c != ' ' && (c < 'A' || c > 'Z')) return false;
  }
  return true;
}

// Each character apart, "B, U, S", so that a reader spells rather than reads; blanks dropped.
std::string spelled(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == ' ') continue;
    // A UTF-8 glyph's continuation bytes stay with its first.
    if ((byte & 0xC0) != 0x80 && !out.empty()) out += ", ";
    out += text[i];
  }
  return out;
}

// The capital words after the first ':' or '=' spelled.
std::string withValuesSpelled(const std::string& text) {
  const std::size_t label = text.find_first_of(":=");
  if (label == std::string::npos) return text;
  std::string out = text.substr(0, label + 1);
  std::size_t start = label + 1;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view word = std::string_view(text).substr(start, end - start);
    out += isCapitalWords(word) ? spelled(word) : std::string(word);
    if (end < text.size()) out += ' ';
    start = end + 1;
  }
  return out;
}

}  // namespace

bool ScreenReading::settle(const ShownScreen& shown) {
  Characters cells{};
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      cells[static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1)] =
          shown.character(row, column);
    }
  }
  if (cells == settled_) return false;

  text_.clear();
  std::vector<std::string> lines;
  // Whether the last line said is a label waiting for its word: a piece ending in ':'.
  bool labelSaid = false;
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::string rowText;
    for (const Span& piece : piecesOf(cells, row)) {
      const std::string now = textOf(cells, piece);
      if (!rowText.empty()) rowText += kPieceGap;
      rowText += now;

      if (now == textOf(settled_, piece)) continue;
      const int wasLast = lastText(settled_, piece);
      const int isLast = lastText(cells, piece);
      const bool kept = wasLast >= piece.first && sameThrough(cells, settled_, piece, wasLast);
      const bool cut = isLast < wasLast && sameThrough(cells, settled_, piece, isLast);
      if (kept) {
        lines.push_back(spelled(textOf(cells, {row, wasLast + 1, piece.last})));
      } else if (cut) {
        lines.push_back(isCapitalWords(now) ? spelled(now) : now);
      } else if (labelSaid && isCapitalWords(now)) {
        lines.back() += ' ' + now;
        lines.push_back(spelled(now));
      } else {
        lines.push_back(withValuesSpelled(now));
        labelSaid = now.back() == ':';
        continue;
      }
      labelSaid = false;
    }
    if (rowText.empty()) continue;
    if (!text_.empty()) text_ += '\n';
    text_ += rowText;
  }

  announcement_.clear();
  for (const std::string& line : lines) {
    if (!announcement_.empty()) announcement_ += '\n';
    announcement_ += line;
  }
  settled_ = cells;
  return true;
}

}  // namespace zz
