#pragma once

#include <cstdint>
#include <string>

#include "hosts/pc/Palette.h"
#include "hosts/terminal/TerminalFeatures.h"

namespace zz {

// How a terminal takes colours: exact 24-bit values, an index of the 256-colour palette, or
// one of the 16 ANSI colours.
enum class ColorMode : std::uint8_t { TrueColor, Indexed256, Ansi16 };

// The colours the player asks for (--colors): a mode, or Auto to go by what the terminal says.
enum class ColorChoice : std::uint8_t { Auto, TrueColor, Indexed256, Ansi16 };

// What the terminfo entry and the environment say of colours.
struct ColorHints {
  int terminfoColors = 0;           // the entry's `colors`
  bool terminfoRgb = false;         // the entry's `RGB` flag
  bool colorTermTrueColor = false;  // COLORTERM is truecolor or 24bit
};

// The mode to draw in: the player's choice, else exact colours where the terminal keeps them
// (its own answer, its entry, or COLORTERM as a first guess), else 256 colours where its entry
// has them, else the 16.
ColorMode chooseColorMode(ColorChoice choice, const TerminalFeatures& features,
                          const ColorHints& hints);

// The index, 16 to 255, of the 256-colour cube or grey ramp colour nearest to `rgb`. The first
// 16 indices are left out: users redefine them, so they may be anything.
int nearestIndexed256(Rgb rgb);
// The ANSI colour number (0 black, 1 red, 2 green, 3 yellow, 4 blue ... +8 bright) of a PC
// colour: the two orders differ in red and blue.
int ansiColor(int pcColor);

// OSC 4 for each of the 16 ANSI colours, set to the PC colour shown in its place, so that a
// 16-colour terminal shows brown as brown.
std::string pcPaletteSequence();
// OSC 104: the terminal's own 16 colours back.
std::string paletteResetSequence();

}  // namespace zz
