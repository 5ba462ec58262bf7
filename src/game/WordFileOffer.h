#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/WordFile.h"
#include "game/GameDataSlot.h"

namespace zz {

// Far more than any list needs: eight lists of 999 words of 22 letters take under 200 KB.
inline constexpr std::size_t kMaxWordFileBytes = std::size_t{1} << 20;

// The refusal of a file over kMaxWordFileBytes, as one line.
std::string tooLargeLine(std::string_view shownName);

// The faults a refusal shown on the screen lists (a message box, the page), the count saying
// how many more there are: a file gone wrong on every line would fill no screen usefully.
inline constexpr std::size_t kShownFaults = 20;

// A refused word file as every display of it reads, UTF-8 without line ends: the count of
// faults under the file's name (`mots.txt : refusé, 2 fautes / refused, 2 faults`), then each
// fault in French and in English, the first `maxFaults` of them and a line for the rest.
// `shownName` must already be printable.
std::vector<std::string> refusalLines(std::string_view shownName, const WordFile& file,
                                      std::size_t maxFaults = SIZE_MAX);

// A word file handed to the running program (dropped on the window, opened in the page):
// its lists offered to `slot` and no lines, or, where it is refused (too large, or breaking a
// rule), nothing offered and the refusal's lines, kShownFaults of its faults at most.
std::vector<std::string> offerWordFile(GameDataSlot& slot, std::span<const std::uint8_t> bytes,
                                       std::string_view shownName);

}  // namespace zz
