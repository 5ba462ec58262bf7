#pragma once

#include <optional>

#include "hosts/pixels/Glyph.h"

namespace zz {

// The glyphs of code page 437 that the 8x8 console font lacks, drawn here so that every code
// shows one: ► ◄ ₧ ⌐ ∞ ∩ ≡.
std::optional<Glyph> drawnGlyph(char32_t codePoint);

}  // namespace zz
