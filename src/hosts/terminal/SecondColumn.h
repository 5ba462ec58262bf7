#pragma once

#include <cstdint>

namespace zz {

// In the wide layout each cell takes two terminal columns: a glyph with a line going out to
// the right (─ ┌ ╦ ...) continues it into the second column (196 ─ or 205 ═), any other
// leaves it blank (32).
std::uint8_t secondColumnCode(std::uint8_t code);

}  // namespace zz
