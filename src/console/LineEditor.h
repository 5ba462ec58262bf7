#pragma once

#include <cstdint>
#include <functional>
#include <string>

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
  void eraseAt(std::size_t index);
  void setInsertOff();
  void beep();

  // The screen cell of the line's character `index`, following any scrolling since the start.
  void moveCursorTo(std::size_t index);
  // Rewrites the line from `index` to its end, then `blanks` blanks after it.
  void redrawFrom(std::size_t index, std::size_t blanks);

  Console& console_;
  LineEntryAccess access_;
  std::string line_;
  std::size_t cursor_ = 0;
  int startRow_ = 1;
  int startColumn_ = 1;
  int scrollsAtStart_ = 0;
};

}  // namespace zz
