#pragma once

namespace zz {

// What a word list must keep to so that every screen shows it whole. Each bound is the room the
// screens leave, so a list at every bound still draws inside the frame.
namespace limits {

// The menu's digits 1 to 8; 9 opens the rules and 0 ends the program.
inline constexpr int kCategories = 8;

// The answer row after a found word is blanked over 22 columns (3 to 24), and the expected word
// of a miss, centred on column 14, starts at column 3 when it has 22 characters.
inline constexpr int kWordLength = 22;
// Each letter row of the board has 11 cells, columns 15 to 25, before the middle bar.
inline constexpr int kConsonants = 11;
inline constexpr int kVowels = 11;

// The narrowest place a label goes: the champions table, columns 4 to 20, before the names
// from column 21. The menu leaves 26 (columns 15 to 40) and the board's band 24 (2 to 25).
inline constexpr int kLabelLength = 17;

// The words-found counter has three places ("###"). 999 words at 5 points, 4,995, also fit
// the score's five places on the board and the four of the champions table.
inline constexpr int kWords = 999;

}  // namespace limits
}  // namespace zz
