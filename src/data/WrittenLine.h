#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/Complaint.h"

namespace zz {

// A word line as teachers write lists: the words it holds, each still to fold, and what around
// them a list cannot take, with the advice that fits. Word processors put a numbering ("1.",
// "2)", "3 -") or a bullet ("-", "*", "•", "–", "—") in front of each line, and a list typed in
// a sentence parts its words with commas or semicolons.
struct WrittenLine {
  std::vector<std::u32string_view> words;
  std::vector<Complaint> complaints;
  std::vector<std::u32string> mends;  // each complaint's line as its advice has it, '\n' between
};

// `line` is trimmed and not empty; the words view it.
WrittenLine readWrittenLine(std::u32string_view line);

// The line past a numbering or a bullet and the blanks after it; the line itself if it has none.
std::u32string_view withoutMarker(std::u32string_view line);

// `text` without the blanks (isBlank) at either end.
std::u32string_view trimmed(std::u32string_view text);

}  // namespace zz
