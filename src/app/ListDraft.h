#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/GameData.h"

namespace zz {

// A teacher's lists as she writes them in the page's editor: her text read as a word file,
// told back to its script, and lists already taken written back as a text she can change.

// The faults of a draft the editor lists beside it, the count saying how many more there are.
inline constexpr std::size_t kDraftShownFaults = 100;

// The name the editor's lists are read, shown, played and saved under: a text with no "# label"
// line is one list named "mes listes".
inline constexpr std::string_view kDraftName = "mes listes.txt";

// What parts a draft's report: records, and the fields of a record. The texts are printable and
// only a mend holds a line end, so neither can be in them; the page's script splits on them
// with no parser to download.
inline constexpr char kDraftRecord = '\x1e';
inline constexpr char kDraftField = '\x1f';

// `text` (UTF-8) read as a word file named kDraftName, for the editor: kDraftName and the
// count of faults not listed, then a record for each fault listed (kDraftShownFaults at most),
// list taken and note on them:
//   F line french english [mend]   a fault, its texts as frenchText and englishText give them,
//                                  its mend where it has one (the line as it would read
//                                  mended; empty where the line goes)
//   L lists                        the lists taken, as draftOfLists writes them
//   N line french english [mend]   a note on the lists taken (a word given twice)
// A text refused has faults and no lists; one over the word files' limit one fault of line 0.
std::string draftReport(std::span<const std::uint8_t> text);

// `lists` as a word file's text that reads back to the same lists: "# label" and its words,
// one a line, as the game stores them (capitals, no accents), a blank line between lists.
std::string draftOfLists(const GameData& lists);

}  // namespace zz
