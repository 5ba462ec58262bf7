#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameData.h"
#include "data/WordLink.h"
#include "game/GameDataSlot.h"

namespace zz {

// The one way in for a teacher's word file, whoever hands it over (the command line, a drop on
// the window, the page's button or link): bytes and the name shown for them in, lists or the
// lines that refuse them out. No I/O: every build has it, the page's too.

// Far more than any list needs: eight lists of 999 words of 22 letters take under 200 KB.
inline constexpr std::size_t kMaxWordFileBytes = std::size_t{1} << 20;
static_assert(kMaxWordFileBytes == kMaxOldLinkFileBytes, "an old link carries a word file");

// The refusal of a file over kMaxWordFileBytes, as one line.
std::string tooLargeLine(std::string_view shownName);

// The faults a refusal shown on the screen lists (the window's box, the page's), the count saying
// how many more there are: a file gone wrong on every line would fill no screen usefully.
inline constexpr std::size_t kShownFaults = 20;

// A word file taken in: its lists and their notes, or the lines that refuse it, never both.
// Every line reads the same on every display, printable UTF-8 without line ends. The refusal is
// one line for a file over kMaxWordFileBytes, else the count of faults under the file's name
// (`mots.txt : refusé, 2 fautes / refused, 2 faults`), the rules the text was read by where
// they are not plain UTF-8 (`  lu comme Windows-1252 / read as Windows-1252`), then each fault
// in French and in English, the first `maxFaults` of them and a line for the rest. The notes
// are that line of the rules, then each warning the same way (`  ligne 7 : « Pomme » : déjà à
// la ligne 2...`); none for a plain file.
struct TakenWordFile {
  std::optional<GameData> lists;
  std::vector<std::string> refusal;
  std::vector<std::string> notes;
};

// `shownName` must already be printable. The command line lists every fault; a screen asks
// for kShownFaults.
TakenWordFile takeWordFile(std::span<const std::uint8_t> bytes, std::string_view shownName,
                           std::size_t maxFaults = SIZE_MAX);

// What --check-words says of the lists taken in: their count under the file's name
// (`mots.txt : 2 catégories / 2 categories`), then each label and its count of words, read
// back from the stored block as a game reads it (` 1 = les mois            12 mots / words`).
std::vector<std::string> listsReport(std::string_view shownName, const GameData& lists);

// What a display says of a word file handed to the running program: the refusal's lines, or
// none and the notes of the lists offered.
struct WordFileAnswer {
  std::vector<std::string> refusal;
  std::vector<std::string> notes;
};

// A word file handed to the running program (dropped on the window, opened in the page):
// its lists offered to `slot` and their notes, or, where it is refused, nothing offered and the
// refusal's lines; kShownFaults of its faults or warnings at most.
WordFileAnswer answerWordFile(GameDataSlot& slot, std::span<const std::uint8_t> bytes,
                              std::string_view shownName);

// answerWordFile's refusal alone, for a display that shows nothing of a file taken.
std::vector<std::string> offerWordFile(GameDataSlot& slot, std::span<const std::uint8_t> bytes,
                                       std::string_view shownName);

// The name a link's lists and faults are shown under.
inline constexpr std::string_view kWordLinkName = "lien / link";

// The refusal of a link that carries no word file (readWordLink's fault), as one line: a
// checked link cut or changed is asked for again, an old one that is not base64 is damaged.
std::string_view linkFaultLine(LinkFault fault);

}  // namespace zz
