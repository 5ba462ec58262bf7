#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/GameData.h"

namespace zz {

// A class's lists in a page's address (#mots=...), so that one link gives a class the lists its
// teacher took. No I/O: every build has it, the page's too.

// What starts a word link's fragment (the address after its '#').
inline constexpr std::string_view kWordLinkKey = "mots=";

// The lists as a word file's text: for each category its line "# label", then its words one a
// line, as the game reads them from the block (labels and words folded, no comments, no blank
// lines). Read again, the text gives the same lists.
std::string wordLinkText(const GameData& lists);

// The fragment that carries `lists` in the checked form that came before the compact one
// (CompactLink.h), which links are made in now: kWordLinkKey, the mark "1~", then in base64url the
// length of their wordLinkText (LEB128), that text, and a CRC-32 of both (big-endian). Old links
// are base64url alone, never with a '~', so the two forms never meet; the length and the check tell
// a link cut by a mail or a messaging app from a whole one.
std::string wordLinkFragment(const GameData& lists);

// Why a fragment gives no word file.
enum class LinkFault {
  kNone,
  // A checked link (one with the mark, or a piece of it) cut or changed somewhere.
  kCutOrChanged,
  // An old link that is not base64.
  kNotBase64,
};

// An old link carries a word file, which the inbox takes up to 1 MiB (kMaxWordFileBytes).
inline constexpr std::size_t kMaxOldLinkFileBytes = std::size_t{1} << 20;

// The word file a fragment carries, its bytes in a string: a compact link's text
// (readCompactLink), a checked link's text once its
// length and check hold, or an old link's bytes (base64, or base64url, as a browser's atob
// reads them). The fragment starts with kWordLinkKey, percent-decoded already where it can be
// (a '%' left is no character of a link). A checked link longer than any lists make is refused
// before it is decoded; an old link's file is read no further than past kMaxOldLinkFileBytes.
struct LinkedFile {
  std::string bytes;
  LinkFault fault = LinkFault::kNone;
};
LinkedFile readWordLink(std::string_view fragment);

}  // namespace zz
