#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/Screen.h"

namespace zz {

class Console;

// What the console keeps for its line entry from one entry to the next.
struct LineEntryState {
  bool insertMode = false;  // lasts the whole run
  int scrollCount = 0;      // the screen's scrolls so far, so an entry can follow its text
};

// The console's insides that one entry works on, lent by the console for that entry.
struct LineEntryAccess {
  Screen& screen;  // for the cursor: its place, shape and visibility
  LineEntryState& state;
  // Writes a character at the cursor in the current colours and moves on, as printing does.
  std::function<void(std::uint8_t)> writeCharacter;
};

// One run of the console's line entry: the line, its editing keys and its echo.
class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;

  // Keys, line breaks and beeps go through the console's own operations.
  LineEditor(Console& console, LineEntryAccess access);
  // Takes keys until Enter and returns the line; Ctrl+C or Ctrl+Break stop the program.
  std::string run();

 private:
  // Acts on one key; returns true when Enter ended the entry.
  bool act(const std::string& key);
  bool actOnCharacter(std::uint8_t code);
  void actOnExtended(std::uint8_t scanCode);
  void type(std::uint8_t code);
  void typeTab();
  void eraseAt(std::size_t index);
  void setInsertOff();
  void beep();

  // A screen row the line runs over, as it was when the echo first reached it: rows 1 to 24
  // move up at each scroll after that, row 25 never moves.
  struct RowPlace {
    int row = 1;
    int scrollsThen = 0;
  };

  // The cells from column 1 of the line's first row to its character `index`.
  std::size_t offsetOf(std::size_t index) const;
  // The screen column of the line's character `index`.
  int columnOf(std::size_t index) const;
  // Puts the cursor on the cell of the line's character `index`; false, the cursor left where
  // it is, when that cell has scrolled off the screen or the echo has not reached its row.
  bool moveCursorTo(std::size_t index);
  // Writes `code` as the line's character `index`, as printing does: at column 40 the end of
  // line comes, and where it leads is the line's next row.
  void writeAt(std::size_t index, std::uint8_t code);
  // Rewrites the line from `index` to its end, then `blanks` blanks after it.
  void redrawFrom(std::size_t index, std::size_t blanks);

  Console& console_;
  LineEntryAccess access_;
  std::string line_;
  std::size_t cursor_ = 0;
  int startColumn_ = 1;
  std::vector<RowPlace> rows_;
};

}  // namespace zz
