#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/Complaint.h"

namespace zz {

// A text as the game stores it (code page 437), and what stops it from being played; the text
// counts only when there is no complaint. The notes say what was taken for what, and stop
// nothing.
struct Folded {
  std::string text;
  std::vector<Complaint> complaints;
  std::vector<Complaint> notes;
};

// A word as written in a list, folded the way the board needs it: capitals A to Z and single
// blanks between words, the accents of French dropped (é to E, ç to C, œ to OE...), tabs and
// no-break spaces taken as blanks, blanks at either end dropped. Any other character is refused,
// and so is a word whose letters would not fit the board's rows or whose length the answer's row.
Folded foldWord(std::u32string_view written);

// A category's label as written: kept as it is, accents included, as far as the PC's screen
// shows it (ASCII and the letters of code page 437), with blanks folded as in a word. The
// typographer's apostrophes are the apostrophe; a capital the screen lacks (À) is its small
// letter (à), noted. Refused
// when empty or too long for the champions table.
Folded foldLabel(std::u32string_view written);

// A word or a label with what its advice changes by itself: in a word, a blank for each hyphen,
// dash and apostrophe; in a label, "-" for a dash; in both, the invisible characters gone.
std::u32string mendedWord(std::u32string_view written);
std::u32string mendedLabel(std::u32string_view written);

// The characters a word or a label takes as blanks: the space, the tab, and the no-break
// spaces that word processors put between words.
bool isBlank(char32_t c);

// The characters nothing shows where they are: the zero-width spaces and joiners, the soft
// hyphen, the direction marks, the word joiner and the byte order mark inside a text. Word
// processors and web pages leave them between letters.
bool isInvisible(char32_t c);

}  // namespace zz
