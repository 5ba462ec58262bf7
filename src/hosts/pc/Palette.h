#pragma once

#include <cstdint>

namespace zz {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The PC text palette, 0 to 15 (6 is brown #AA5500, not dark yellow).
Rgb pcColorRgb(int pcColor);

}  // namespace zz
