#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/GameData.h"

namespace zz {

// The lists as the compact word link carries them, in as few bits as a class's words allow:
// each letter by a code of its own for the letter before it (French's pairs of letters make
// the common ones short), a list closed by an empty word, any character outside the board's
// letters (a label's capitals and accents) escaped as its code page 437 byte. No I/O.

// The lists' bits in bytes, the last padded with 0 bits.
std::string packLists(const GameData& lists);

// The word file text the bytes carry, as wordLinkText writes it: nothing where the bits are
// not a whole packing of 1 to 8 lists, the padding included.
std::optional<std::string> unpackLists(std::string_view bytes);

}  // namespace zz
