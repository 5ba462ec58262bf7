#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "hosts/pc/Palette.h"
#include "hosts/pixels/ScreenPixels.h"

namespace zz {

// A picture of few colours, each pixel an index into its palette, row by row from the top left:
// what a PNG file holds at its smallest.
struct IndexedImage {
  int widthPixels = 0;
  int heightPixels = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> indices;

  std::uint8_t at(int x, int y) const {
    return indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(widthPixels) +
                   static_cast<std::size_t>(x)];
  }
};

// The PC's monitor showed its 320x200 pixels on a 4:3 tube, each 1.2 times taller than wide: as
// 5x6 image pixels a PC pixel keeps that shape in square pixels.
inline constexpr int kMonitorPixelWidth = 5;
inline constexpr int kMonitorPixelHeight = 6;

// The 16 PC colours, index n the PC colour n.
std::vector<Rgb> pcPalette();

// The screen's picture (0xRRGGBB pixels, PC colours only) as the monitor showed it, 1600x1200,
// in the PC palette. A pixel of no PC colour is a programming error: std::invalid_argument.
IndexedImage monitorImage(std::span<const std::uint32_t, kScreenPixels> pixels);

// The image as 0xRRGGBB pixels, for a display that takes true colour.
std::vector<std::uint32_t> rgbPixels(const IndexedImage& image);

}  // namespace zz
