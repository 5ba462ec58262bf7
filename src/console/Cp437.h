#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zz {

// The glyph of every code page 437 code, control codes as their PC glyphs (1 is a smiling
// face, 127 a house), 0 and 255 as blanks. Hosts draw every cell through this table, so no
// byte of a cell can ever reach a display as a control character.
char32_t cp437ToUnicode(std::uint8_t code);
// The code whose glyph is `codePoint`, if any (codes 1 to 254 and the blank).
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);
// A code page 437 text as UTF-8.
std::string cp437ToUtf8(const std::string& text);

}  // namespace zz
