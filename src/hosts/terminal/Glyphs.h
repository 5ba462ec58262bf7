#pragma once

#include <cstdint>
#include <string>

namespace zz {

// How cells are written: their code page 437 glyphs in UTF-8, or a readable ASCII stand-in
// for terminals whose locale is not UTF-8.
enum class GlyphSet : std::uint8_t { Unicode, Ascii };

// Appends the glyph of the code page 437 `code`; never a control character.
void appendGlyph(std::string& out, std::uint8_t code, GlyphSet glyphs);

// In the wide layout each cell takes two terminal columns: a glyph with a line going out to
// the right (─ ┌ ╦ ...) continues it into the second column (196 ─ or 205 ═), any other
// leaves it blank (32).
std::uint8_t secondColumnCode(std::uint8_t code);

}  // namespace zz
