#pragma once

#include <array>

#include "hosts/pixels/Glyph.h"

namespace zz {

// The PC's 8x8 screen font by code page 437 code, made at build time from the console font,
// with the box lines and the glyphs it lacks or draws otherwise than the PC drawn here
// (DrawnGlyphs.h); 0 and 255 are blanks, as on the PC.
extern const std::array<Glyph, 256> kPcFont;

}  // namespace zz
