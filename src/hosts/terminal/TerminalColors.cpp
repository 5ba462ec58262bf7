/*
 * Chooses how colours are sent and translates PC colours into each form. An explicit choice wins
 * over all that the terminal reports; Auto tries exact colours, then 256, then 16. The nearest
 * palette index is found by measuring the squared RGB distance to each cube and grey entry, while
 * the 16-colour path only reorders numbers.
 */
#include "hosts/terminal/TerminalColors.h"

#include <array>
#include <cstdio>

namespace zz {
namespace {

// The six levels of each channel of the 256-colour cube (indices 16 to 231).
constexpr std::array<int, 6> kCubeLevels{0, 95, 135, 175, 215, 255};

Rgb indexed256Rgb(int index) {
  // The grey ramp climbs in steps of 10, from 8 at index 232 to 238 at 255.
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  // The cube index is a three-digit number in base 6, red first: 196 - 16 = 180 gives levels 5, 0,
  // 0, which is 255, 0, 0.
  const int cube = index - 16;
  return {static_cast<std::uint8_t>(kCubeLevels[cube / 36]),
          static_cast<std::uint8_t>(kCubeLevels[cube / 6 % 6]),
          static_cast<std::uint8_t>(kCubeLevels[cube % 6])};
}

int distanceSquared(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

}  // namespace

int nearestIndexed256(Rgb rgb) {
  int best = 16;
  for (int index = 17; index < 256; ++index) {
    // A strict comparison, so the lowest index wins a tie.
    if (distanceSquared(indexed256Rgb(index), rgb) < distanceSquared(indexed256Rgb(best), rgb)) {
      best = index;
    }
  }
  return best;
}

int ansiColor(int pcColor) {
  static constexpr std::array<int, 8> kAnsiOfPc{0, 4, 2, 6, 1, 5, 3, 7};
  // Bit 3, the brightness, passes through: 12 is 4 + 8, and 4 maps to 1, giving 9.
  return kAnsiOfPc[static_cast<std::size_t>(pcColor & 7)] + (pcColor & 8);
}

ColorMode chooseColorMode(ColorChoice choice, const TerminalFeatures& features,
                          const ColorHints& hints) {
  switch (choice) {
    case ColorChoice::TrueColor:
      return ColorMode::TrueColor;
    case ColorChoice::Indexed256:
      return ColorMode::Indexed256;
    case ColorChoice::Ansi16:
      return ColorMode::Ansi16;
    case ColorChoice::Auto:
      break;
  }
  if (features.trueColor || hints.terminfoRgb || hints.colorTermTrueColor ||
      hints.terminfoColors >= (1 << 24)) {
    return ColorMode::TrueColor;
  }
  return hints.terminfoColors >= 256 ? ColorMode::Indexed256 : ColorMode::Ansi16;
}

std::string pcPaletteSequence() {
  std::string out;
  for (int pc = 0; pc < 16; ++pc) {
    const Rgb rgb = pcColorRgb(pc);
    std::array<char, 32> entry{};
    std::snprintf(entry.data(), entry.size(), "\x1b]4;%d;#%02X%02X%02X\x1b\\", ansiColor(pc),
                  rgb.red, rgb.green, rgb.blue);
    out += entry.data();
  }
  return out;
}

std::string paletteResetSequence() {
  return "\x1b]104\x1b\\";
}

}  // namespace zz
