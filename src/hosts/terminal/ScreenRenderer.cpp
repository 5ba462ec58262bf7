/*
 * Draws the PC text screen on a terminal, appending to a string as few bytes as it can. It keeps a
 * model of the terminal: what each cell shows, the pen's colours, where the cursor stands and
 * whether it is visible. render() compares the frame with that model, and each helper updates the
 * model along with the bytes it appends, so the two must not drift apart. A position or pen colour
 * of -1 means unknown and forces a full sequence. setTerminalSize() chooses the layout and makes
 * the next render() start from a cleared screen.
 */
#include "hosts/terminal/ScreenRenderer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "hosts/terminal/SecondColumn.h"

namespace zz {
namespace {

// Every cell of the screen, row by row, for a terminal drawn afresh.
constexpr std::array<CellPosition, Screen::kRows* Screen::kColumns> kEveryCell = [] {
  // Cell positions count from 1, array indices from 0: with 40 columns, row 2 column 1 is index
  // 40.
  std::array<CellPosition, Screen::kRows * Screen::kColumns> cells{};
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      cells[static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1)] = {row, column};
    }
  }
  return cells;
}();

// "Agrandissez la fenêtre (40x25)", in code page 437.
constexpr std::string_view kTooSmallMessage = "Agrandissez la fen\x88tre (40x25)";
constexpr int kBlack = 0;
constexpr int kLightGrey = 7;

// Codes drawn as a blank whatever the foreground.
bool isBlank(std::uint8_t code) {
  // In code page 437, 0 and 255 look the same as a space.
  return code == 0 || code == ' ' || code == 255;
}

// `text` in lines of at most `width`, broken between words, a word too long cut.
std::vector<std::string_view> wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // Code page 437 has one byte per character, so bytes count as columns here. The width must be
    // above 0, or no text would be consumed and the loop would not end.
    std::size_t length = std::min(width, text.size());
    if (length < text.size()) {
      // The search includes the character just past the width, so a word that ends exactly at the
      // edge stays whole. At width 20 the message breaks at the space at 14: "Agrandissez la",
      // then "fenêtre (40x25)".
      const std::size_t space = text.rfind(' ', length);
      if (space != std::string_view::npos && space > 0) length = space;
    }
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

// Whether `sequence` is one SGR of plain parameters, which can be joined with another.
bool isSgr(std::string_view sequence) {
  if (sequence.size() < 3 || sequence.substr(0, 2) != "\x1b[" || sequence.back() != 'm') {
    return false;
  }
  return sequence.substr(2, sequence.size() - 3).find_first_not_of("0123456789;") ==
         std::string_view::npos;
}

}  // namespace

void ScreenRenderer::setTerminalSize(TerminalSize size) {
  size_ = size;
  // What was drawn no longer counts, even if the layout comes out the same.
  valid_ = false;
  if (size.rows < Screen::kRows || size.columns < kNarrowColumns) {
    layout_ = Layout::TooSmall;
    return;
  }
  if (size.columns < kWideColumns) {
    layout_ = Layout::Narrow;
  } else {
    layout_ = doubleWidthLines_ ? Layout::DoubleWidth : Layout::Spaced;
  }
  step_ = layout_ == Layout::Spaced ? 2 : 1;
  // A double-width line holds half as many columns, and positions on it count in those. For a
  // 40-column screen on 100 terminal columns, the left margin is (50 - 40) / 2 = 5 there, and (100
  // - 80) / 2 = 10 in the spaced layout.
  lineColumns_ = layout_ == Layout::DoubleWidth ? size.columns / 2 : size.columns;
  top_ = (size.rows - Screen::kRows) / 2;
  left_ = (lineColumns_ - step_ * Screen::kColumns) / 2;
  // The row just below the screen, or -1 where the terminal has none: with 25 screen rows, 30
  // terminal rows give top 2 and status row 27.
  statusRow_ = top_ + Screen::kRows < size.rows ? top_ + Screen::kRows : -1;
}

void ScreenRenderer::setStatusLine(std::string cp437Text) {
  if (cp437Text == statusLine_) return;
  statusLine_ = std::move(cp437Text);
  // Nothing is written here; the next render() that fits draws it.
  statusShown_ = false;
}

void ScreenRenderer::render(const ShownScreen& shown, std::string& out) {
  if (!fits()) {
    // The message is written once per size: renderTooSmall() sets `valid_`, and later frames add
    // nothing until the size changes.
    if (!valid_) renderTooSmall(out);
    return;
  }
  // drawCell(), eraseRun() and rewriteBefore() read the frame through this pointer, so it is set
  // before any drawing.
  shown_ = &shown;
  // A terminal that no longer shows what was drawn gets every cell again.
  const bool afresh = !valid_ || shown.changedEverything();
  if (afresh) {
    clear(out);
    if (layout_ == Layout::DoubleWidth) {
      for (int row = 0; row < Screen::kRows; ++row) {
        caps_.moveTo(out, top_ + row, 0);
        // Makes the line the cursor is on double-width, hence a move to each row first.
        out += "\x1b#6";
      }
      terminalRow_ = terminalColumn_ = -1;
    }
    valid_ = true;
  }
  toDraw_.clear();
  for (const CellPosition at :
       afresh ? std::span<const CellPosition>(kEveryCell) : shown.changedCells()) {
    // Drops cells that would look no different, among them the black blanks a clear has just left.
    if (!alreadyShows(at, shown.at(at.row, at.column))) toDraw_.push_back(at);
  }
  const std::span<const CellPosition> changed(toDraw_);
  if (!changed.empty()) hideCursor(out);
  for (std::size_t i = 0; i < changed.size();) {
    // eraseRun() returns how many cells it dealt with; on 0 the cell is written as text, and the
    // next turn tries again from the one after it.
    const std::size_t erased = eraseRun(changed, i, out);
    if (erased == 0) drawCell(changed[i++], out);
    i += erased;
  }
  if (!statusShown_) drawStatusLine(out);

  const ShownCursor& cursor = shown.cursor();
  if (!cursor.visible) {
    hideCursor(out);
    return;
  }
  if (!cursorShapeKnown_ || cursorShape_ != cursor.shape) {
    out += cursor.shape == CursorShape::LowerHalf ? caps_.blockCursor : caps_.underlineCursor;
    cursorShape_ = cursor.shape;
    cursorShapeKnown_ = true;
  }
  // Last, since drawing cells or the status line moves the terminal's cursor.
  moveToCell({cursor.row, cursor.column}, out);
  if (cursor_ != CursorState::Shown) {
    out += caps_.showCursor;
    cursor_ = CursorState::Shown;
  }
}

void ScreenRenderer::clear(std::string& out) {
  hideCursor(out);
  // Erasing takes the pen's background: black margins, as the PC's border, whatever the
  // terminal's own colours.
  out += caps_.resetAttributes;
  out += caps_.background[kBlack];
  out += caps_.clearScreen;
  // The reset undid the foreground. The background counts as black only where the terminal has a
  // sequence for it.
  penForeground_ = -1;
  penBackground_ = caps_.background[kBlack].empty() ? -1 : kBlack;
  // The clear leaves the cursor at home, and every cell blank: on black where the terminal
  // erases in the pen's background.
  terminalRow_ = terminalColumn_ = 0;
  statusShown_ = false;
  // Otherwise the cells are marked unknown, alreadyShows() rejects them, and each one gets
  // written.
  const bool blackBlanks = !caps_.eraseCharacters.empty() && penBackground_ == kBlack;
  drawn_.fill(DrawnCell{blackBlanks, ShownCell{' ', kLightGrey, kBlack}});
}

bool ScreenRenderer::alreadyShows(CellPosition at, const ShownCell& cell) const {
  const DrawnCell& drawn =
      drawn_[static_cast<std::size_t>((at.row - 1) * Screen::kColumns + at.column - 1)];
  if (!drawn.known || drawn.cell.background != cell.background) return false;
  // A blank's foreground cannot be seen, so it is not compared: code 0 over a space on the same
  // background needs no bytes.
  if (isBlank(cell.code)) return isBlank(drawn.cell.code);
  return drawn.cell.code == cell.code && drawn.cell.foreground == cell.foreground;
}

void ScreenRenderer::drawn(CellPosition at, const ShownCell& cell) {
  drawn_[static_cast<std::size_t>((at.row - 1) * Screen::kColumns + at.column - 1)] = {true, cell};
}

void ScreenRenderer::drawCell(CellPosition at, std::string& out) {
  const ShownCell& shown = shown_->at(at.row, at.column);
  moveToCell(at, out);
  // For a blank the pen's foreground is left alone, which saves a colour change that nobody would
  // see.
  setPen(shown.foreground, shown.background, !isBlank(shown.code), out);
  appendCell(out, shown.code);
  drawn(at, shown);
  terminalColumn_ += step_;
  // At the end of the line the cursor waits to wrap: where it stands is not known.
  if (terminalColumn_ >= lineColumns_) terminalRow_ = terminalColumn_ = -1;
}

// Clears a run of neighbouring blanks of one background with a single erase sequence. Returns the
// number of cells covered, or 0, with nothing appended, where the first cell is not blank, the
// terminal cannot erase, or erasing would not be shorter.
std::size_t ScreenRenderer::eraseRun(std::span<const CellPosition> changed, std::size_t first,
                                     std::string& out) {
  if (caps_.eraseCharacters.empty()) return 0;
  const CellPosition start = changed[first];
  const ShownCell& cell = shown_->at(start.row, start.column);
  if (!isBlank(cell.code)) return 0;
  std::size_t count = 1;
  while (first + count < changed.size()) {
    const CellPosition next = changed[first + count];
    const ShownCell& blank = shown_->at(next.row, next.column);
    // The run ends at a gap, a new row, a visible glyph or another background.
    if (next.row != start.row || next.column != start.column + static_cast<int>(count) ||
        !isBlank(blank.code) || blank.background != cell.background) {
      break;
    }
    ++count;
  }
  std::string erase;
  TerminalCapabilities::appendExpanded(erase, caps_.eraseCharacters,
                                       static_cast<int>(count) * step_);
  std::string written;
  for (std::size_t i = 0; i < count; ++i) appendCell(written, cell.code);
  // Ten spaces in the spaced layout are 20 bytes, against 5 for a sequence such as ESC [ 20 X; a
  // single one is 2 bytes against 4 and is written instead.
  if (erase.empty() || erase.size() >= written.size()) return 0;
  moveToCell(start, out);
  setPen(cell.foreground, cell.background, false, out);
  out += erase;  // the cursor stays where it is
  for (std::size_t i = 0; i < count; ++i) {
    // Recorded with the first cell's code for the whole run, which is enough because
    // alreadyShows() treats all blanks alike.
    drawn({start.row, start.column + static_cast<int>(i)}, cell);
  }
  return count;
}

void ScreenRenderer::appendCell(std::string& out, std::uint8_t code) const {
  appendGlyph(out, code, glyphs_);
  if (layout_ == Layout::Spaced) appendGlyph(out, secondColumnCode(code), glyphs_);
}

void ScreenRenderer::moveToCell(CellPosition at, std::string& out) {
  const int row = top_ + at.row - 1;
  const int column = columnOf(at.column);
  if (row == terminalRow_ && column == terminalColumn_) return;
  // Rewriting cells can only replace a move along the same row.
  moveTo(row, column, out, row == terminalRow_ ? rewriteBefore(at) : std::string());
}

// Appends the shortest way to get there, the absolute move being the fallback and the winner of
// ties. From column 10 to 12, ESC [ 2 C takes 4 bytes, while rewriting two plain ASCII characters
// takes 2.
void ScreenRenderer::moveTo(int row, int column, std::string& out, std::string_view rewrite) {
  std::string best;
  caps_.moveTo(best, row, column);
  const auto consider = [&best](std::string_view candidate) {
    // An empty candidate means that the terminal lacks the capability or that rewriting is
    // impossible, not a free move.
    if (!candidate.empty() && candidate.size() < best.size()) best = candidate;
  };
  const auto expanded = [](const std::string& format, int value) {
    std::string text;
    TerminalCapabilities::appendExpanded(text, format, value);
    return text;
  };
  if (terminalRow_ == row && terminalColumn_ >= 0) {
    consider(rewrite);
    if (column > terminalColumn_) consider(expanded(caps_.cursorForward, column - terminalColumn_));
    if (column < terminalColumn_)
      consider(expanded(caps_.cursorBackward, terminalColumn_ - column));
    consider(expanded(caps_.columnAddress, column));
  } else if (terminalColumn_ == column && terminalRow_ >= 0) {
    consider(row > terminalRow_ ? expanded(caps_.cursorDown, row - terminalRow_)
                                : expanded(caps_.cursorUp, terminalRow_ - row));
  }
  out += best;
  terminalRow_ = row;
  terminalColumn_ = column;
}

// The text of the cells between the cursor and `at`: writing it again carries the cursor there.
// Empty where the cursor is in a margin, in the middle of a cell or not left of the target, or
// where a cell needs other colours than the pen's.
std::string ScreenRenderer::rewriteBefore(CellPosition at) const {
  const int from = terminalColumn_ - left_;
  if (from < 0 || from % step_ != 0 || terminalColumn_ >= columnOf(at.column)) return {};
  std::string text;
  // Back to a cell column counted from 1: with a left margin of 10 and a step of 2, terminal
  // column 14 is cell column 3.
  for (int column = from / step_ + 1; column < at.column; ++column) {
    const ShownCell& cell = shown_->at(at.row, column);
    if (cell.background != penBackground_ ||
        (!isBlank(cell.code) && cell.foreground != penForeground_)) {
      return {};
    }
    appendCell(text, cell.code);
  }
  return text;
}

void ScreenRenderer::setPen(int foreground, int background, bool foregroundSeen, std::string& out) {
  const bool newForeground = foregroundSeen && foreground != penForeground_;
  const bool newBackground = background != penBackground_;
  const std::string_view fg =
      newForeground ? std::string_view(caps_.foreground[static_cast<std::size_t>(foreground & 15)])
                    : std::string_view();
  const std::string_view bg =
      newBackground ? std::string_view(caps_.background[static_cast<std::size_t>(background & 7)])
                    : std::string_view();
  if (isSgr(fg) && isSgr(bg)) {
    // One sequence for both: ESC [ fg ; bg m.
    out += fg.substr(0, fg.size() - 1);
    // The first sequence has lost its final m and the second loses its ESC [, so ESC [33m and ESC
    // [44m become ESC [33;44m, 8 bytes instead of 10. An unchanged colour is an empty string,
    // which isSgr() refuses, so the other is then sent alone.
    out += ';';
    out += bg.substr(2);
  } else {
    out += fg;
    out += bg;
  }
  if (newForeground) penForeground_ = foreground;
  if (newBackground) penBackground_ = background;
}

void ScreenRenderer::drawStatusLine(std::string& out) {
  // Set even when there is no row for it, so that render() does not come back here at each frame.
  statusShown_ = true;
  if (statusRow_ < 0 || statusLine_.empty()) return;
  // Measured in the terminal's own columns even in the double-width layout, since only the
  // screen's rows were made double-width.
  const std::string_view text =
      std::string_view(statusLine_).substr(0, static_cast<std::size_t>(size_.columns));
  // The whole row, the text centred in blanks, so nothing of an earlier text is left.
  const auto margin = static_cast<std::size_t>(size_.columns) - text.size();
  // An odd margin puts the extra blank on the right: 69 blanks are 34 before and 35 after.
  std::string row(margin / 2, ' ');
  row += text;
  row.append(margin - margin / 2, ' ');
  caps_.moveTo(out, statusRow_, 0);
  setPen(kLightGrey, kBlack, true, out);
  for (char c : row) appendGlyph(out, static_cast<std::uint8_t>(c), glyphs_);
  // The row was filled to its last column, where the cursor may be waiting to wrap.
  terminalRow_ = terminalColumn_ = -1;
}

void ScreenRenderer::hideCursor(std::string& out) {
  if (cursor_ == CursorState::Hidden) return;
  out += caps_.hideCursor;
  cursor_ = CursorState::Hidden;
}

void ScreenRenderer::renderTooSmall(std::string& out) {
  clear(out);
  valid_ = true;
  if (size_.rows <= 0 || size_.columns <= 0) return;
  const std::vector<std::string_view> lines =
      wrapped(kTooSmallMessage, static_cast<std::size_t>(size_.columns));
  // Lines that do not fit are left out from the end. On 20 columns and 10 rows, the two lines go
  // to rows 4 and 5, at columns 3 and 2.
  const int count = std::min(static_cast<int>(lines.size()), size_.rows);
  setPen(kLightGrey, kBlack, true, out);
  for (int line = 0; line < count; ++line) {
    const std::string_view text = lines[static_cast<std::size_t>(line)];
    caps_.moveTo(out, (size_.rows - count) / 2 + line,
                 (size_.columns - static_cast<int>(text.size())) / 2);
    for (char c : text) appendGlyph(out, static_cast<std::uint8_t>(c), glyphs_);
  }
  terminalRow_ = terminalColumn_ = -1;
}

}  // namespace zz
