#pragma once

#include <cstdint>
#include <vector>

#include "hosts/pixels/IndexedImage.h"

namespace zz {

// The image as the bytes of a PNG file: palette-based, at the fewest bits a pixel that its
// palette needs (4 for the PC's 16 colours). Throws std::runtime_error with libpng's message
// where it refuses (an empty image, a palette of more than 256 colours, an index beyond it).
std::vector<std::uint8_t> encodePng(const IndexedImage& image);

}  // namespace zz
