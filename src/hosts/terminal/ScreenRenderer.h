#pragma once

#include <cstdint>
#include <string>

#include "console/Screen.h"
#include "hosts/pc/Glyphs.h"
#include "hosts/pc/ShownScreen.h"
#include "hosts/terminal/TerminalCapabilities.h"

namespace zz {

struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// Draws the 40x25 screen centred in a terminal of any size, as bytes appended to a string:
// two terminal columns a cell from 80 columns on, one from 40 to 79, and a short request for
// a larger window below 40x25. It keeps the screen as the terminal shows it (ShownScreen) and
// writes only the cells that differ, so a render with nothing new writes nothing. Blinking is
// drawn here: the caller says whether blinking cells are in their shown phase.
class ScreenRenderer {
 public:
  ScreenRenderer(const TerminalCapabilities& caps, GlyphSet glyphs)
      : caps_(caps), glyphs_(glyphs) {}

  // Chooses the layout for a terminal of `size`; the next render redraws everything.
  void setTerminalSize(TerminalSize size);
  // What the terminal shows is no longer known (after a suspend): the next render redraws it.
  void invalidate() { valid_ = false; }

  void render(const Screen& screen, bool blinkShown, std::string& out);

  // Whether the last screen rendered holds a blinking cell, so that blink phases matter.
  bool blinks() const { return shown_.blinks(); }
  // Whether a render has set the cursor's shape.
  bool cursorShapeSet() const { return cursorShapeKnown_; }
  // Whether the screen fits: false while the request for a larger window is shown.
  bool fits() const { return cellWidth_ > 0; }

  static constexpr int kNarrowColumns = Screen::kColumns;
  static constexpr int kWideColumns = 2 * Screen::kColumns;

 private:
  enum class CursorState : std::uint8_t { Unknown, Hidden, Shown };

  void renderTooSmall(std::string& out);
  void drawCell(CellPosition at, std::string& out);
  void hideCursor(std::string& out);

  const TerminalCapabilities& caps_;
  GlyphSet glyphs_;
  TerminalSize size_{};
  int cellWidth_ = 0;  // terminal columns a cell takes; 0: the screen does not fit
  int top_ = 0;
  int left_ = 0;
  bool valid_ = false;  // whether the terminal shows what shown_ holds
  ShownScreen shown_;
  // The terminal's cursor and pen, as far as known (-1: not known).
  int terminalRow_ = -1;
  int terminalColumn_ = -1;
  int penForeground_ = -1;
  int penBackground_ = -1;
  CursorState cursor_ = CursorState::Unknown;
  CursorShape cursorShape_ = CursorShape::Underline;
  bool cursorShapeKnown_ = false;
};

}  // namespace zz
