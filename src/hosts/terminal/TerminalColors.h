#pragma once

#include <cstdint>

#include "hosts/pc/Palette.h"

namespace zz {

// How a terminal takes colours: exact 24-bit values, an index of the 256-colour palette, or
// one of the 16 ANSI colours.
enum class ColorMode : std::uint8_t { TrueColor, Indexed256, Ansi16 };

// The index, 16 to 255, of the 256-colour cube or grey ramp colour nearest to `rgb`. The first
// 16 indices are left out: users redefine them, so they may be anything.
int nearestIndexed256(Rgb rgb);
// The ANSI colour number (0 black, 1 red, 2 green, 3 yellow, 4 blue ... +8 bright) of a PC
// colour: the two orders differ in red and blue.
int ansiColor(int pcColor);

}  // namespace zz
