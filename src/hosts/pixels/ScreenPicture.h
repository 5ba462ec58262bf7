#pragma once

#include <array>
#include <cstdint>

#include "hosts/pc/ShownScreen.h"
#include "hosts/pixels/ScreenPixels.h"

namespace zz {

// A rectangle of the picture, in pixels; empty when nothing changed.
struct PixelArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width == 0 || height == 0; }
  friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// The picture a display holds, kept up to date frame by frame: only what a frame changed is
// drawn again, and its bounds given, so a renderer updates just that rectangle of its texture.
class ScreenPicture {
 public:
  // Draws the frame `screen` last made: everything the first time and when the frame changed
  // everything, else its changed cells and the cursor's cells, where it was and where it is.
  void draw(const ShownScreen& screen, bool cursorShown);

  const std::array<std::uint32_t, kScreenPixels>& pixels() const { return pixels_; }
  std::uint32_t at(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * kScreenWidthPixels + x];
  }
  // The bounds of every pixel the last draw went over.
  PixelArea changedArea() const;

 private:
  void drawCell(const ShownScreen& screen, CellPosition cell, bool cursorShown);

  std::array<std::uint32_t, kScreenPixels> pixels_{};
  bool drawn_ = false;
  // The cursor as last drawn: visible only if it was shown.
  ShownCursor drawnCursor_{};
  // The cells the last draw went over, as bounds, counted from 1.
  int topRow_ = 0;
  int bottomRow_ = -1;
  int leftColumn_ = 0;
  int rightColumn_ = -1;
};

}  // namespace zz
