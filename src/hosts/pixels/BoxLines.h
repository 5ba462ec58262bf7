#pragma once

#include <optional>

#include "hosts/pixels/Glyph.h"

namespace zz {

// The glyph of a box-drawing line of code page 437 (│ ─ ║ ═ and every corner, tee and cross of
// single, double and mixed lines), drawn from the arms it sends to the cell's edges; none for
// any other code point.
std::optional<Glyph> boxLineGlyph(char32_t codePoint);

}  // namespace zz
