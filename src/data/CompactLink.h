#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/GameData.h"

namespace zz {

// The word link in its compact form, the one a phone's camera reads from a QR code: after
// kWordLinkKey, the mark "2~" then 42 characters that a QR code's alphanumeric mode holds at
// 5.5 bits each and that no browser rewrites in an address (0-9, A-Z, $ + - . / :, neither the
// blank nor %). They spell, 8 bytes in 12 characters, the lists as packLists packs them with
// their length before them (LEB128, its shortest spelling) and a CRC-32 of both after them
// (big-endian): a link cut anywhere or changed is refused, and its length is known for absurd
// or wrong before the rest is decoded. A link that would end in '.' or ':' ends in a '/' more,
// as mail and messaging take a last '.' or ':' for the sentence's. No I/O.

inline constexpr std::string_view kCompactMark = "2~";

// kWordLinkKey, the mark and the lists.
std::string compactLinkFragment(const GameData& lists);

// The fragment of the list `index` of `lists` alone, for a code a phone reads where all the
// lists would make one too dense.
std::string compactListFragment(const GameData& lists, std::size_t index);

// Whether a link's value (the fragment past kWordLinkKey) is in this form, or a piece of its
// mark.
bool isCompactLink(std::string_view value);

// The word file text of a link's value in this form; nothing where it is cut or changed.
std::optional<std::string> readCompactLink(std::string_view value);

}  // namespace zz
