/*
 * Converts pictures between 0xRRGGBB pixels and palette indices. monitorImage finds each screen
 * pixel's PC colour and enlarges it to a block of image pixels; rgbPixels goes back through the
 * image's own palette. pcPalette and pcColorOf number the colours alike, so an index found by one
 * fits the palette made by the other.
 */
#include "hosts/pixels/IndexedImage.h"

#include <array>
#include <stdexcept>

namespace zz {

namespace {

constexpr int kPcColors = 16;

std::uint8_t pcColorOf(std::uint32_t pixel) {
  for (int color = 0; color < kPcColors; ++color) {
    if (pcColorPixel(color) == pixel) return static_cast<std::uint8_t>(color);
  }
  throw std::invalid_argument("a pixel of no PC colour");
}

}  // namespace

std::vector<Rgb> pcPalette() {
  std::vector<Rgb> palette;
  for (int color = 0; color < kPcColors; ++color) palette.push_back(pcColorRgb(color));
  return palette;
}

IndexedImage monitorImage(std::span<const std::uint32_t, kScreenPixels> pixels) {
  IndexedImage image{.widthPixels = kScreenWidthPixels * kMonitorPixelWidth,
                     .heightPixels = kScreenHeightPixels * kMonitorPixelHeight,
                     .palette = pcPalette(),
                     .indices = {}};
  const auto width = static_cast<std::size_t>(image.widthPixels);
  image.indices.resize(width * static_cast<std::size_t>(image.heightPixels));
  // Colours repeat in long runs: the last one found is tried first.
  std::uint32_t lastPixel = pcColorPixel(0);
  // Must be the index of the colour `lastPixel` starts with, since a first pixel of that colour is
  // never looked up.
  std::uint8_t lastColor = 0;
  for (int y = 0; y < kScreenHeightPixels; ++y) {
    // The first of the image rows for screen row y: y = 2 starts at 2 * 6 * 1600 = 19200.
    std::uint8_t* line =
        image.indices.data() + static_cast<std::size_t>(y) * kMonitorPixelHeight * width;
    for (int x = 0; x < kScreenWidthPixels; ++x) {
      const std::uint32_t pixel =
          pixels[static_cast<std::size_t>(y) * kScreenWidthPixels + static_cast<std::size_t>(x)];
      if (pixel != lastPixel) {
        lastColor = pcColorOf(pixel);
        lastPixel = pixel;
      }
      // Screen pixel x = 3 fills image columns 15 to 19.
      for (int dx = 0; dx < kMonitorPixelWidth; ++dx) line[x * kMonitorPixelWidth + dx] = lastColor;
    }
    // The other five rows of the block are copies of the first.
    for (int dy = 1; dy < kMonitorPixelHeight; ++dy) {
      std::copy(line, line + width, line + static_cast<std::size_t>(dy) * width);
    }
  }
  return image;
}

std::vector<std::uint32_t> rgbPixels(const IndexedImage& image) {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(image.indices.size());
  for (const std::uint8_t index : image.indices) {
    // at() throws std::out_of_range for an index beyond the palette.
    const Rgb& rgb = image.palette.at(index);
    pixels.push_back(std::uint32_t{rgb.red} << 16 | std::uint32_t{rgb.green} << 8 | rgb.blue);
  }
  return pixels;
}

}  // namespace zz
