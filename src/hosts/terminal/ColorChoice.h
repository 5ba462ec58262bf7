#pragma once

#include <cstdint>

namespace zz {

// The colours the player asks for (--colors): a mode, or Auto to go by what the terminal says.
enum class ColorChoice : std::uint8_t { Auto, TrueColor, Indexed256, Ansi16 };

}  // namespace zz
