#include "hosts/pixels/AppIcon.h"

#include <algorithm>

#include "console/PcColors.h"
#include "hosts/pixels/PcFont.h"

namespace zz {

namespace {

// The glyph's set pixels, as the columns and rows from the first to the last.
struct GlyphBounds {
  int left = kGlyphWidthPixels;
  int right = -1;
  int top = kGlyphHeightPixels;
  int bottom = -1;
};

GlyphBounds boundsOf(const Glyph& glyph) {
  GlyphBounds bounds;
  for (int y = 0; y < kGlyphHeightPixels; ++y) {
    for (int x = 0; x < kGlyphWidthPixels; ++x) {
      if ((glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) == 0) continue;
      bounds.left = std::min(bounds.left, x);
      bounds.right = std::max(bounds.right, x);
      bounds.top = std::min(bounds.top, y);
      bounds.bottom = std::max(bounds.bottom, y);
    }
  }
  return bounds;
}

}  // namespace

IndexedImage appIcon(int sizePixels) {
  IndexedImage icon{
      .widthPixels = sizePixels, .heightPixels = sizePixels, .palette = pcPalette(), .indices = {}};
  const auto size = static_cast<std::size_t>(sizePixels);
  icon.indices.assign(size * size, color::kBrown);

  const Glyph& glyph = kPcFont['Z'];
  const GlyphBounds bounds = boundsOf(glyph);
  const int glyphWidth = bounds.right - bounds.left + 1;
  const int glyphHeight = bounds.bottom - bounds.top + 1;
  // The letter fills about three quarters of the icon, in whole font pixels; the shadow is one
  // font pixel down and to the right where that is more than one icon pixel.
  const int scale = std::max(1, sizePixels * 3 / 4 / std::max(glyphWidth, glyphHeight));
  const int shadow = std::max(1, scale / 2);
  const int left = (sizePixels - glyphWidth * scale - shadow) / 2;
  const int top = (sizePixels - glyphHeight * scale - shadow) / 2;

  const auto paint = [&](int offset, std::uint8_t color) {
    for (int y = 0; y < glyphHeight * scale; ++y) {
      for (int x = 0; x < glyphWidth * scale; ++x) {
        const int bitX = bounds.left + x / scale;
        const int bitY = bounds.top + y / scale;
        if ((glyph[static_cast<std::size_t>(bitY)] & (0x80 >> bitX)) == 0) continue;
        const int iconX = left + offset + x;
        const int iconY = top + offset + y;
        if (iconX < 0 || iconY < 0 || iconX >= sizePixels || iconY >= sizePixels) continue;
        icon.indices[static_cast<std::size_t>(iconY) * size + static_cast<std::size_t>(iconX)] =
            color;
      }
    }
  };
  paint(shadow, color::kBlack);
  paint(0, color::kLightRed);
  return icon;
}

}  // namespace zz
