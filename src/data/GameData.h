#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zz {

// A category as the data gives it: its label (code page 437) and the first record of its list.
struct CategoryData {
  std::string label;
  std::uint16_t wordListStart = 0;

  friend bool operator==(const CategoryData&, const CategoryData&) = default;
};

// What a run plays: the stored block (the rules text and the word lists) and its categories,
// menu choices 1 to categories.size().
struct GameData {
  std::vector<std::uint8_t> block;
  std::vector<CategoryData> categories;
};

// The built-in block and its eight categories.
GameData builtInGameData();
std::vector<CategoryData> builtInCategories();

// A block of the built-in layout holding `lists`, each a category's label and words (capitals
// and blanks, code page 437): the built-in rules text, then the lists from the record where the
// built-in ones start, five words a record and the end item "*" after the last, each text
// opening with one blank. The lists must keep to the limits of ListLimits.h.
struct WordList {
  std::string label;
  std::vector<std::string> words;
};
GameData buildGameData(const std::vector<WordList>& lists);

}  // namespace zz
