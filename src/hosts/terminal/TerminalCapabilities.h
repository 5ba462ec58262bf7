#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/pc/Opened.h"
#include "hosts/terminal/TerminalColors.h"

namespace zz {

// The control strings of one terminal, read once from its terminfo entry, so that drawing
// never consults global curses state and can be captured in a string. Every string is kept
// without its padding (`$<5>`): that is a delay for the terminfo library to make, not text.
struct TerminalCapabilities {
  // Reads the entry of `termName`. `colorTerm` is $COLORTERM: "truecolor" or "24bit" say the
  // terminal takes 24-bit colours even when its entry does not. A failure where the entry is
  // missing or cannot place the cursor. The colours are those of the mode chooseColorMode
  // picks from the entry and `colorTerm` alone; useColors changes them.
  static Opened<TerminalCapabilities> load(const std::string& termName, std::string_view colorTerm);

  // Sets the colour sequences to those of `mode`.
  void useColors(ColorMode mode);

  // Appends the move of the cursor to `row`, `column` (from 0, top left).
  void moveTo(std::string& out, int row, int column) const;
  // Appends `format` (a terminfo template of one parameter) expanded for `value`; nothing
  // when the terminal has no such capability.
  static void appendExpanded(std::string& out, const std::string& format, int value);

  ColorHints colorHints;
  ColorMode colorMode = ColorMode::Ansi16;
  // The sequences that select each PC colour, as near as the terminal allows; empty on a
  // terminal without colours.
  std::array<std::string, 16> foreground{};
  std::array<std::string, 8> background{};
  std::string setForeground;  // the terminfo templates behind the 16 colours
  std::string setBackground;

  std::string cursorAddress;  // the terminfo template behind moveTo
  // The relative and one-axis moves the renderer takes when they are shorter (templates of
  // one parameter, or empty).
  std::string cursorForward;
  std::string cursorBackward;
  std::string cursorDown;
  std::string cursorUp;
  std::string columnAddress;
  // Erases characters in the pen's background (ech), where the terminal erases so (bce).
  std::string eraseCharacters;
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

// `text` without terminfo padding: each `$<` delay `>` taken out.
std::string withoutPadding(std::string_view text);

}  // namespace zz
