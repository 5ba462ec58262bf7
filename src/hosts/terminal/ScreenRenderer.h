#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/Screen.h"
#include "hosts/pc/Glyphs.h"
#include "hosts/pc/ShownScreen.h"
#include "hosts/terminal/TerminalCapabilities.h"
#include "hosts/terminal/TerminalFeatures.h"

namespace zz {

struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// Draws the 40x25 screen centred in a terminal of any size, as bytes appended to a string,
// on margins as black as the PC's border: from 80 columns on each cell takes two terminal
// columns (one DEC double-width line a row where the terminal draws them, else the glyph and
// its second column), from 40 to 79 one, and below 40x25 a request for a larger window. A row
// to spare under the screen shows the status line. It draws a frame of the screen as shown
// (ShownScreen, blinking applied): only the cells the frame changed, with the shortest cursor
// moves and colour changes it can, so a render with nothing new writes nothing; every cell
// where the terminal no longer holds what was drawn. A cell the terminal already shows as the
// frame wants it (a blank on the background the clear left, a blank whose foreground alone
// changed) is not written again.
class ScreenRenderer {
 public:
  ScreenRenderer(const TerminalCapabilities& caps, GlyphSet glyphs,
                 const TerminalFeatures& features = {})
      : caps_(caps), glyphs_(glyphs), doubleWidthLines_(features.doubleWidthLines) {}

  // Chooses the layout for a terminal of `size`; the next render redraws everything.
  void setTerminalSize(TerminalSize size);
  // What the terminal shows is no longer known (after a suspend): the next render redraws it.
  void invalidate() { valid_ = false; }
  // The line under the screen (code page 437 text, cut to the terminal's width), shown where
  // the terminal has a row to spare; the next render writes it if it changed.
  void setStatusLine(std::string cp437Text);

  void render(const ShownScreen& shown, std::string& out);

  // Whether a render has set the cursor's shape.
  bool cursorShapeSet() const { return cursorShapeKnown_; }
  // Whether the screen fits: false while the request for a larger window is shown.
  bool fits() const { return layout_ != Layout::TooSmall; }

  static constexpr int kNarrowColumns = Screen::kColumns;
  static constexpr int kWideColumns = 2 * Screen::kColumns;

 private:
  enum class Layout : std::uint8_t { TooSmall, Narrow, Spaced, DoubleWidth };
  enum class CursorState : std::uint8_t { Unknown, Hidden, Shown };

  int columnOf(int pcColumn) const { return left_ + (pcColumn - 1) * step_; }
  void clear(std::string& out);
  // Whether the terminal cell of `at` already looks as `cell` would.
  bool alreadyShows(CellPosition at, const ShownCell& cell) const;
  void drawn(CellPosition at, const ShownCell& cell);
  void renderTooSmall(std::string& out);
  void drawStatusLine(std::string& out);
  void drawCell(CellPosition at, std::string& out);
  // Erases the blanks of one colour from changed[first] on, in the row, when that is shorter
  // than writing them; how many it erased.
  std::size_t eraseRun(std::span<const CellPosition> changed, std::size_t first, std::string& out);
  void appendCell(std::string& out, std::uint8_t code) const;
  // Moves the cursor to the cell `at` of the screen, or to `row`, `column` of the terminal.
  void moveToCell(CellPosition at, std::string& out);
  void moveTo(int row, int column, std::string& out, std::string_view rewrite = {});
  // The cells between the cursor and `at`, as written again with the pen as it is; empty when
  // that would change how one looks.
  std::string rewriteBefore(CellPosition at) const;
  void setPen(int foreground, int background, bool foregroundSeen, std::string& out);
  void hideCursor(std::string& out);

  const TerminalCapabilities& caps_;
  GlyphSet glyphs_;
  bool doubleWidthLines_ = false;
  TerminalSize size_{};
  Layout layout_ = Layout::TooSmall;
  int step_ = 1;         // terminal columns from one cell to the next
  int lineColumns_ = 0;  // columns in a line: half the terminal's in double-width lines
  int top_ = 0;
  int left_ = 0;
  int statusRow_ = -1;  // the terminal row of the status line, -1 without one
  std::string statusLine_;
  bool statusShown_ = false;
  bool valid_ = false;                  // whether the terminal shows what was drawn
  const ShownScreen* shown_ = nullptr;  // the frame being drawn
  // What each cell of the terminal shows, where known: the cells drawn since the last clear,
  // and those the clear left blank.
  struct DrawnCell {
    bool known = false;
    ShownCell cell{};
  };
  std::array<DrawnCell, Screen::kRows * Screen::kColumns> drawn_{};
  std::vector<CellPosition> toDraw_;  // reused between frames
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
