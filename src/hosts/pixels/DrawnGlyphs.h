#pragma once

#include <optional>

#include "hosts/pixels/Glyph.h"

namespace zz {

// The glyphs of code page 437 drawn here rather than taken from the 8x8 console font: the box
// lines (BoxLines.h), whose double and mixed forms the font draws as single lines, and the
// characters it lacks or draws otherwise than the PC: ► ◄ ▲ ▼ ₧ ⌐ and the Greek letters and
// signs of codes 224 to 252 but ß µ ± ÷ ° ·. None for any other code point.
std::optional<Glyph> drawnGlyph(char32_t codePoint);

}  // namespace zz
