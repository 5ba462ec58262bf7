#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/terminal/TerminalColors.h"

namespace zz {

// The control strings of one terminal, read once from its terminfo entry, so that drawing
// never consults global curses state and can be captured in a string.
struct TerminalCapabilities {
  // Reads the entry of `termName`. `colorTerm` is $COLORTERM: "truecolor" or "24bit" say the
  // terminal takes 24-bit colours even when its entry does not. Nothing (and `error` set)
  // when the entry is missing or cannot place the cursor.
  static std::optional<TerminalCapabilities> load(const std::string& termName,
                                                  std::string_view colorTerm, std::string& error);

  // Appends the move of the cursor to `row`, `column` (from 0, top left).
  void moveTo(std::string& out, int row, int column) const;

  ColorMode colorMode = ColorMode::Ansi16;
  // The sequences that select each PC colour, as near as the terminal allows; empty on a
  // terminal without colours.
  std::array<std::string, 16> foreground{};
  std::array<std::string, 8> background{};

  std::string cursorAddress;  // the terminfo template behind moveTo
  std::string clearScreen;
  std::string resetAttributes;
  std::string hideCursor;
  std::string showCursor;
  std::string enterAltScreen;
  std::string exitAltScreen;
  // Cursor shapes (blinking underline, blinking block as the nearest to the PC's half block)
  // and the user's own; empty where the terminal cannot change its cursor's shape.
  std::string underlineCursor;
  std::string blockCursor;
  std::string defaultCursor;
};

}  // namespace zz
