#pragma once

#include <cstdint>
#include <string>

namespace zz {

// How cells are written as text: their code page 437 glyphs in UTF-8, or a readable ASCII
// stand-in for places whose locale is not UTF-8.
enum class GlyphSet : std::uint8_t { Unicode, Ascii };

// Appends the glyph of the code page 437 `code`; never a control character.
void appendGlyph(std::string& out, std::uint8_t code, GlyphSet glyphs);

}  // namespace zz
