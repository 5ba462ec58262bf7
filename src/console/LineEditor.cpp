/*
 * Takes in one line from the keyboard, echoing it from the cursor onwards and editing it in place
 * until Enter. run hands each key to act, which passes it to actOnCharacter, directly or by way of
 * actOnExtended. The edits change line_ and cursor_ first, then rewrite the affected cells and put
 * the screen cursor back. An index in the line becomes a cell through startColumn_ and rows_,
 * which grows as the echo reaches new rows; the console's scrollCount tells how far those rows
 * have moved up since.
 */
#include "console/LineEditor.h"

#include <algorithm>
#include <utility>

#include "console/Console.h"
#include "console/FatalStop.h"

namespace zz {

// access_ is declared before startColumn_ and rows_, so it is filled first. They must read it and
// not the parameter, which has been moved from.
LineEditor::LineEditor(Console& console, LineEntryAccess access)
    : console_(console),
      access_(std::move(access)),
      startColumn_(access_.screen.cursorColumn()),
      rows_{{access_.screen.cursorRow(), access_.state.scrollCount}} {}

std::string LineEditor::run() {
  Screen& screen = access_.screen;
  for (;;) {
    // Set again before each key, since Ins and several editing keys change the mode.
    screen.setCursorShape(access_.state.insertMode ? CursorShape::LowerHalf
                                                   : CursorShape::Underline);
    screen.setCursorVisible(true);
    // An empty string means no key yet; waiting it out lets act read key[0].
    std::string key;
    while (key.empty()) key = console_.pollKey();
    screen.setCursorVisible(false);
    if (act(key)) return line_;
  }
}

bool LineEditor::act(const std::string& key) {
  const auto first = static_cast<std::uint8_t>(key[0]);
  if (key.size() == 2 && first == 0) {
    actOnExtended(static_cast<std::uint8_t>(key[1]));
    return false;
  }
  return actOnCharacter(first);
}

bool LineEditor::actOnCharacter(std::uint8_t code) {
  // Cases that break have the cursor placed after the switch; those that return have already
  // placed it or leave it alone.
  switch (code) {
    case 13:  // Enter: the line break goes after the whole line
      setInsertOff();
      moveCursorTo(line_.size());
      console_.newLine();
      return true;
    case 3:  // Ctrl+C, or Ctrl+Break's character
      setInsertOff();
      console_.newLine();
      throw FatalStop("*Break*");
    case 8:  // Backspace
      if (cursor_ > 0) {
        // Stepping back first makes eraseAt remove the character before the cursor and leave the
        // cursor in its place.
        --cursor_;
        eraseAt(cursor_);
      }
      return false;
    case 127:  // Del
      if (cursor_ < line_.size()) eraseAt(cursor_);
      return false;
    case 29:  // Left
      setInsertOff();
      if (cursor_ > 0) --cursor_;
      break;
    case 28:  // Right
      setInsertOff();
      if (cursor_ < line_.size()) ++cursor_;
      break;
    case 14:  // End
      setInsertOff();
      cursor_ = line_.size();
      break;
    case 5:  // Ctrl+End: blanks and removes the rest of the line
    {
      setInsertOff();
      // Counted before the cut: with 10 characters and cursor_ at 4, 6 blanks cover indexes 4 to
      // 9.
      const std::size_t removed = line_.size() - cursor_;
      line_.resize(cursor_);
      redrawFrom(cursor_, removed);
      break;
    }
    case 27: {  // Esc: blanks the whole line and starts again
      setInsertOff();
      const std::size_t removed = line_.size();
      line_.clear();
      cursor_ = 0;
      redrawFrom(0, removed);
      break;
    }
    case 18:  // Ins
      access_.state.insertMode = !access_.state.insertMode;
      return false;
    case 9:  // Tab
      typeTab();
      return false;
    case 2:
    case 6:
    case 7:
    case 10:
    case 11:
    case 12:
    case 30:
    case 31:
      beep();
      return false;
    default:
      type(code);
      return false;
  }
  moveCursorTo(cursor_);
  return false;
}

void LineEditor::actOnExtended(std::uint8_t scanCode) {
  switch (scanCode) {
    case scan::kDelete:
      actOnCharacter(127);
      break;
    case scan::kLeft:
      actOnCharacter(29);
      break;
    case scan::kRight:
      actOnCharacter(28);
      break;
    case scan::kEnd:
      actOnCharacter(14);
      break;
    case scan::kCtrlEnd:
      actOnCharacter(5);
      break;
    case scan::kInsert:
      actOnCharacter(18);
      break;
    case scan::kCtrlPageDown:
      type(1);
      break;
    default:
      beep();
      break;
  }
}

void LineEditor::type(std::uint8_t code) {
  // Overwriting inside a full line is still allowed; only inserting or appending needs room.
  const bool lengthens = access_.state.insertMode || cursor_ == line_.size();
  if (lengthens && line_.size() >= kMaxLength) {
    beep();
    return;
  }
  if (access_.state.insertMode) {
    line_.insert(cursor_, 1, static_cast<char>(code));
  } else if (cursor_ < line_.size()) {
    line_[cursor_] = static_cast<char>(code);
  } else {
    line_ += static_cast<char>(code);
  }
  redrawFrom(cursor_, 0);
  ++cursor_;
  // The redraw ends after the line's last character, so typing in the middle must bring the cursor
  // back.
  moveCursorTo(cursor_);
}

// Blanks up to the next screen column that is a multiple of 8, all of them or, when they
// would make the line too long, none.
void LineEditor::typeTab() {
  // Column 6 gives 8 - 5 % 8 = 3 blanks, in columns 6 to 8; column 8 gives 1.
  const auto blanks = static_cast<std::size_t>(8 - (columnOf(cursor_) - 1) % 8);
  // When overwriting, only blanks past the end lengthen the line. Checking the total first means
  // no call of type below can refuse.
  const std::size_t length =
      access_.state.insertMode ? line_.size() + blanks : std::max(line_.size(), cursor_ + blanks);
  if (length > kMaxLength) {
    beep();
    return;
  }
  for (std::size_t i = 0; i < blanks; ++i) type(' ');
}

void LineEditor::eraseAt(std::size_t index) {
  line_.erase(index, 1);
  // The blank clears the cell left over at the end: erasing B from ABCD writes C, D and a blank.
  redrawFrom(index, 1);
  moveCursorTo(cursor_);
}

void LineEditor::setInsertOff() {
  access_.state.insertMode = false;
}

void LineEditor::beep() {
  console_.playTone(1000, 1);
  console_.playTone(500, 1);
}

// With startColumn_ at 38, index 3 gives offset 40: column 1 of the line's second row.
std::size_t LineEditor::offsetOf(std::size_t index) const {
  return static_cast<std::size_t>(startColumn_ - 1) + index;
}

int LineEditor::columnOf(std::size_t index) const {
  return static_cast<int>(offsetOf(index) % Screen::kColumns) + 1;
}

bool LineEditor::moveCursorTo(std::size_t index) {
  const std::size_t rowIndex = offsetOf(index) / Screen::kColumns;
  if (rowIndex >= rows_.size()) return false;
  const RowPlace place = rows_[rowIndex];
  // A row noted as 24 at scroll count 3 is row 22 once the count is 5. A result below 1 has left
  // the screen.
  const int row = place.row == Screen::kRows
                      ? place.row
                      : place.row - (access_.state.scrollCount - place.scrollsThen);
  if (row < 1) return false;
  access_.screen.setCursor(row, columnOf(index));
  return true;
}

void LineEditor::writeAt(std::size_t index, std::uint8_t code) {
  if (!moveCursorTo(index)) return;
  access_.writeCharacter(code);
  // The first write at the end of a row finds, through the end of line, the line's next row.
  const std::size_t nextRowIndex = offsetOf(index) / Screen::kColumns + 1;
  if (columnOf(index) == Screen::kColumns && nextRowIndex == rows_.size()) {
    // Row and count are both read after the write, so a scroll it caused is already in them.
    rows_.push_back({access_.screen.cursorRow(), access_.state.scrollCount});
  }
}

void LineEditor::redrawFrom(std::size_t index, std::size_t blanks) {
  // Left to right, because a row's place becomes known only once column 40 of the row before it is
  // written.
  for (std::size_t i = index; i < line_.size(); ++i) {
    writeAt(i, static_cast<std::uint8_t>(line_[i]));
  }
  // Callers shorten line_ first, so the blanks start at its new end.
  for (std::size_t i = 0; i < blanks; ++i) writeAt(line_.size() + i, ' ');
}

}  // namespace zz
