#pragma once

#include <array>
#include <cstdint>

namespace zz {

// One 8x8 character of the PC's screen font: eight rows from the top, bit 7 the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

inline constexpr int kGlyphWidthPixels = 8;
inline constexpr int kGlyphHeightPixels = 8;

}  // namespace zz
