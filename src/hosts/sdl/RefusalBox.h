#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/sdl/WindowDrawer.h"
#include "hosts/sdl/WindowGeometry.h"

namespace zz {

// A refused word file said over the window's picture, as the page says it above its own: the
// refusal's lines in white on red at the top of the window, and a "Fermer" button. It is drawn
// at the window's own resolution in the PC's font, unscaled, so that a line in two languages
// fits; a line wider than the box goes on at the next row, from a blank where it has one.
class RefusalBox {
 public:
  static constexpr int kMarginPixels = 8;   // around the box, as the page's
  static constexpr int kPaddingPixels = 8;  // inside it
  static constexpr int kRowPixels = 10;     // a glyph's 8 and a gap
  static constexpr std::uint32_t kBackground = 0xAA0000;
  static constexpr std::uint32_t kText = 0xFFFFFF;
  static constexpr std::uint32_t kButton = 0x222222;
  static constexpr std::uint32_t kButtonBorder = 0x555555;

  // `lines`: printable UTF-8, as the inbox gives them.
  explicit RefusalBox(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // The box for an output of that size; made anew only when the size changes.
  const OutputOverlay& at(WindowSize output);
  // The rows of text the box last made shows, in UTF-8; the last says "..." where the output
  // had no room for the rest.
  const std::vector<std::string>& rows() const { return rows_; }

 private:
  void layOut(int columns, int maxRows);
  void draw();

  std::vector<std::string> lines_;
  WindowSize size_{};
  std::vector<std::u32string> shownRows_;
  std::vector<std::string> rows_;
  OutputOverlay overlay_{};
  OutputRect button_{};
};

}  // namespace zz
