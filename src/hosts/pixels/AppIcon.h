#pragma once

#include <array>

#include "hosts/pixels/IndexedImage.h"

namespace zz {

// The sizes a desktop looks the program's icon up at.
inline constexpr std::array<int, 5> kAppIconSizesPixels{32, 48, 64, 128, 256};

// The program's icon, `sizePixels` square: the first letter of the menu's title, the font's Z
// in the title's light red on its brown, with a black shadow that keeps it legible when small.
IndexedImage appIcon(int sizePixels);

}  // namespace zz
