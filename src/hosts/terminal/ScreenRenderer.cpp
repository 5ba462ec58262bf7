#include "hosts/terminal/ScreenRenderer.h"

#include <algorithm>
#include <string_view>

#include "hosts/terminal/SecondColumn.h"

namespace zz {
namespace {

// "Agrandissez la fenêtre (40x25)", in code page 437.
constexpr std::string_view kTooSmallMessage = "Agrandissez la fen\x88tre (40x25)";

}  // namespace

void ScreenRenderer::setTerminalSize(TerminalSize size) {
  size_ = size;
  valid_ = false;
  if (size.rows < Screen::kRows || size.columns < kNarrowColumns) {
    cellWidth_ = 0;
    return;
  }
  cellWidth_ = size.columns >= kWideColumns ? 2 : 1;
  top_ = (size.rows - Screen::kRows) / 2;
  left_ = (size.columns - cellWidth_ * Screen::kColumns) / 2;
}

void ScreenRenderer::render(const Screen& screen, bool blinkShown, std::string& out) {
  if (!fits()) {
    if (!valid_) renderTooSmall(out);
    return;
  }
  if (!valid_) shown_.invalidate();
  shown_.update(screen, blinkShown);
  if (shown_.changedEverything()) {
    hideCursor(out);
    out += caps_.resetAttributes;
    out += caps_.clearScreen;
    terminalRow_ = terminalColumn_ = -1;
    penForeground_ = penBackground_ = -1;
    valid_ = true;
  }
  if (!shown_.changedCells().empty()) hideCursor(out);
  for (const CellPosition at : shown_.changedCells()) drawCell(at, out);

  const ShownCursor& cursor = shown_.cursor();
  if (!cursor.visible) {
    hideCursor(out);
    return;
  }
  if (!cursorShapeKnown_ || cursorShape_ != cursor.shape) {
    out += cursor.shape == CursorShape::LowerHalf ? caps_.blockCursor : caps_.underlineCursor;
    cursorShape_ = cursor.shape;
    cursorShapeKnown_ = true;
  }
  const int cursorRow = top_ + cursor.row - 1;
  const int cursorColumn = left_ + (cursor.column - 1) * cellWidth_;
  if (terminalRow_ != cursorRow || terminalColumn_ != cursorColumn) {
    caps_.moveTo(out, cursorRow, cursorColumn);
    terminalRow_ = cursorRow;
    terminalColumn_ = cursorColumn;
  }
  if (cursor_ != CursorState::Shown) {
    out += caps_.showCursor;
    cursor_ = CursorState::Shown;
  }
}

void ScreenRenderer::drawCell(CellPosition at, std::string& out) {
  const ShownCell& shown = shown_.at(at.row, at.column);
  const int terminalRow = top_ + at.row - 1;
  const int terminalColumn = left_ + (at.column - 1) * cellWidth_;
  if (terminalRow != terminalRow_ || terminalColumn != terminalColumn_) {
    caps_.moveTo(out, terminalRow, terminalColumn);
  }
  if (penForeground_ != shown.foreground) {
    out += caps_.foreground[shown.foreground & 15];
    penForeground_ = shown.foreground;
  }
  if (penBackground_ != shown.background) {
    out += caps_.background[shown.background & 7];
    penBackground_ = shown.background;
  }
  appendGlyph(out, shown.code, glyphs_);
  if (cellWidth_ == 2) appendGlyph(out, secondColumnCode(shown.code), glyphs_);
  terminalRow_ = terminalRow;
  terminalColumn_ = terminalColumn + cellWidth_;
  // At the terminal's right edge the cursor waits to wrap: where it stands is not known.
  if (terminalColumn_ >= size_.columns) terminalRow_ = terminalColumn_ = -1;
}

void ScreenRenderer::hideCursor(std::string& out) {
  if (cursor_ == CursorState::Hidden) return;
  out += caps_.hideCursor;
  cursor_ = CursorState::Hidden;
}

void ScreenRenderer::renderTooSmall(std::string& out) {
  hideCursor(out);
  out += caps_.resetAttributes;
  out += caps_.clearScreen;
  penForeground_ = penBackground_ = -1;
  const std::string_view message =
      kTooSmallMessage.substr(0, static_cast<std::size_t>(std::max(size_.columns, 0)));
  caps_.moveTo(out, std::max(size_.rows - 1, 0) / 2,
               (size_.columns - static_cast<int>(message.size())) / 2);
  for (char c : message) appendGlyph(out, static_cast<std::uint8_t>(c), glyphs_);
  terminalRow_ = terminalColumn_ = -1;
  valid_ = true;
}

}  // namespace zz
