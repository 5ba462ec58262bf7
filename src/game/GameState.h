#pragma once

#include <string>

namespace zz {

// The values the game's screens share. Only score and wordsFound are reset between games;
// the word fields are set afresh at every word.
struct GameState {
  int menuChoice = 0;  // 0 to 9
  int score = 0;       // 0 to 515
  int wordsFound = 0;  // 0 to 103
  std::string word;    // capitals, blanks kept
  int wordLength = 0;
  std::string helpLevel;  // "1", "2" or "3"
  int points = 0;         // 5, 3 or 1
  std::string answer;
  int answerLength = 0;
};

}  // namespace zz
