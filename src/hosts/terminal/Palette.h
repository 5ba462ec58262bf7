#pragma once

#include <cstdint>

namespace zz {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// How a terminal takes colours: exact 24-bit values, an index of the 256-colour palette, or
// one of the 16 ANSI colours.
enum class ColorMode : std::uint8_t { TrueColor, Indexed256, Ansi16 };

// The PC text palette, 0 to 15 (6 is brown #AA5500, not dark yellow).
Rgb pcColorRgb(int pcColor);
// The index, 16 to 255, of the 256-colour cube or grey ramp colour nearest to `rgb`. The first
// 16 indices are left out: users redefine them, so they may be anything.
int nearestIndexed256(Rgb rgb);
// The ANSI colour number (0 black, 1 red, 2 green, 3 yellow, 4 blue ... +8 bright) of a PC
// colour: the two orders differ in red and blue.
int ansiColor(int pcColor);

}  // namespace zz
