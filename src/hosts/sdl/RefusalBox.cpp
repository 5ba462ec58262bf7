/*
 * Turns the lines of a refusal into a block of pixels, text on the left and a button on the right,
 * sized for a given output. A request with a new size sets the width first, wraps the lines to the
 * columns left beside the button, takes the height from the resulting rows, then paints. Each step
 * reads members the previous one set, so their order matters. The result is kept and handed out
 * again while the size stays the same.
 */
#include "hosts/sdl/RefusalBox.h"

#include <algorithm>

#include "console/Cp437.h"
#include "console/Utf8.h"
#include "hosts/pixels/PcFont.h"

namespace zz {
namespace {

constexpr int kButtonPaddingPixels = 12;
constexpr int kButtonBorderPixels = 2;
// Six glyphs for the label "Fermer" that draw() writes: 48 + 24 = 72 pixels. A longer label needs
// a wider button.
constexpr int kButtonWidth = 6 * kGlyphWidthPixels + 2 * kButtonPaddingPixels;
constexpr int kButtonHeight = kGlyphHeightPixels + 2 * 8;
// Between the text and the button.
constexpr int kGapPixels = 8;

// `line` cut into rows of `columns` characters at most, each cut at the last blank that fits
// where there is one (the blank itself dropped), else where the row is full.
void wrap(std::u32string line, std::size_t columns, std::vector<std::u32string>& rows) {
  // `columns` must be at least 1, or nothing would be cut off and the loop would not end.
  while (line.size() > columns) {
    // The search includes index `columns`, so a word that exactly fills the row stays whole: "abc
    // def" at 3 columns gives "abc" and "def". A blank with only blanks before it doesn't count,
    // as it would make an empty-looking row.
    std::size_t cut = line.rfind(U' ', columns);
    const bool atBlank =
        cut != std::u32string::npos && cut > 0 && line.find_first_not_of(U' ') < cut;
    if (!atBlank) cut = columns;
    rows.push_back(line.substr(0, cut));
    line.erase(0, atBlank ? cut + 1 : cut);
  }
  rows.push_back(std::move(line));
}

// Coordinates are relative to the overlay's corner. Only the right and bottom edges are clipped,
// so x and y must not be negative.
void fill(OutputOverlay& overlay, OutputRect rect, std::uint32_t colour) {
  for (int y = rect.y; y < rect.y + rect.height && y < overlay.place.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width && x < overlay.place.width; ++x) {
      overlay.pixels[static_cast<std::size_t>(y) * overlay.place.width + x] = colour;
    }
  }
}

// The text at (x, y) of the overlay, a character a glyph of the PC's; one the PC has no glyph
// for as '?'.
void drawText(OutputOverlay& overlay, int x, int y, const std::u32string& text,
              std::uint32_t colour) {
  for (const char32_t c : text) {
    const Glyph& glyph = kPcFont[unicodeToCp437(c).value_or('?')];
    for (int row = 0; row < kGlyphHeightPixels; ++row) {
      for (int column = 0; column < kGlyphWidthPixels; ++column) {
        if ((glyph[row] & (0x80 >> column)) == 0) continue;
        fill(overlay, {x + column, y + row, 1, 1}, colour);
      }
    }
    x += kGlyphWidthPixels;
  }
}

}  // namespace

const OutputOverlay& RefusalBox::at(WindowSize output) {
  if (output == size_ && !overlay_.pixels.empty()) return overlay_;
  size_ = output;
  const int width = std::max(output.width - 2 * kMarginPixels, kButtonWidth + 2 * kPaddingPixels);
  const int textWidth = width - 2 * kPaddingPixels - kGapPixels - kButtonWidth;
  const int columns = std::max(textWidth / kGlyphWidthPixels, 1);
  const int room = output.height - 2 * kMarginPixels - 2 * kPaddingPixels;
  // The last row needs no gap below it: 400 pixels high leaves a room of 368, and (368 + 10 - 8) /
  // 10 = 37 rows.
  layOut(columns, std::max((room + kRowPixels - kGlyphHeightPixels) / kRowPixels, 1));
  const int textHeight = static_cast<int>(shownRows_.size()) * kRowPixels - 2;
  overlay_.place = {kMarginPixels, kMarginPixels, width,
                    2 * kPaddingPixels + std::max(textHeight, kButtonHeight)};
  button_ = {width - kPaddingPixels - kButtonWidth, kPaddingPixels, kButtonWidth, kButtonHeight};
  draw();
  return overlay_;
}

void RefusalBox::layOut(int columns, int maxRows) {
  shownRows_.clear();
  for (const std::string& line : lines_) {
    wrap(decodeUtf8(line), static_cast<std::size_t>(columns), shownRows_);
  }
  if (shownRows_.size() > static_cast<std::size_t>(maxRows)) {
    shownRows_.resize(static_cast<std::size_t>(maxRows));
    // Needs `maxRows` of at least 1, which at() ensures.
    shownRows_.back() = U"...";
  }
  rows_.clear();
  for (const std::u32string& row : shownRows_) {
    std::string text;
    for (const char32_t c : row) appendUtf8(text, c);
    rows_.push_back(std::move(text));
  }
}

void RefusalBox::draw() {
  overlay_.pixels.assign(static_cast<std::size_t>(overlay_.place.width) * overlay_.place.height,
                         kBackground);
  int y = kPaddingPixels;
  for (const std::u32string& row : shownRows_) {
    drawText(overlay_, kPaddingPixels, y, row, kText);
    y += kRowPixels;
  }
  // Painted after the text, so the button stays on top where a narrow box makes them overlap.
  fill(overlay_, button_, kButtonBorder);
  fill(overlay_,
       {button_.x + kButtonBorderPixels, button_.y + kButtonBorderPixels,
        button_.width - 2 * kButtonBorderPixels, button_.height - 2 * kButtonBorderPixels},
       kButton);
  drawText(overlay_, button_.x + kButtonPaddingPixels,
           button_.y + (kButtonHeight - kGlyphHeightPixels) / 2, U"Fermer", kText);
}

}  // namespace zz
