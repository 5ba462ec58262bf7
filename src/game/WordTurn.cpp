/*
 * Prepares one round of the word game and leaves its word, help level and points in state_. It
 * reads the next word, shows its letters in sorted order with the score and the count of words
 * found, then waits for a help level. That level decides both what the round is worth and which
 * end letters are given away.
 */
#include "game/Game.h"

namespace zz {

namespace {

bool isVowel(char letter) {
  return letter == 'A' || letter == 'E' || letter == 'I' || letter == 'O' || letter == 'U' ||
         letter == 'Y';
}

}  // namespace

bool Game::beginWordTurn() {
  state_.word = data_.readItem();
  // A lone "*" ends the words: the caller gets false before anything is drawn.
  if (state_.word == "*") return false;
  state_.wordLength = static_cast<int>(state_.word.size());

  // The letters in alphabetical order, each as often as it occurs; blanks are not shown.
  console_.setColor(color::kCyan, color::kBlack);
  int consonantColumn = 15;
  int vowelColumn = 15;
  // Going through the alphabet outside and the word inside sorts the letters and keeps repeats:
  // "TABLE" puts A E on row 7 and B L T on row 5.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    for (int position = 0; position < state_.wordLength; ++position) {
      if (state_.word[position] != letter) continue;
      if (isVowel(letter)) {
        printAt(7, vowelColumn, std::string(1, letter));
        ++vowelColumn;
      } else {
        printAt(5, consonantColumn, std::string(1, letter));
        ++consonantColumn;
      }
    }
  }

  console_.setColor(color::kBlack, color::kCyan);
  console_.locate(17, 19, 0);
  console_.printFormatted("#####", state_.score);
  console_.newLine();
  console_.locate(19, 21, 0);
  console_.printFormatted("###", state_.wordsFound);
  console_.newLine();

  console_.setColor(blinking(color::kCyan), color::kBlack);
  printAt(12, 29, "(1 A 3)   ");
  std::string key = waitForKey();
  while (firstCode(key) < '1' || firstCode(key) > '3') key = waitForKey();
  state_.helpLevel = key;

  console_.setColor(color::kCyan, color::kBlack);
  console_.locate(12, 29, 0);
  console_.printText("(1 A 3) ");
  console_.printLine(state_.helpLevel);

  console_.setColor(color::kBrown, color::kBlack);
  const std::string firstLetter(1, state_.word.front());
  const std::string lastLetter(1, state_.word.back());
  // More help is worth less: 1 shows nothing for 5 points, 2 the first letter for 3, and 3 both
  // end letters for 1.
  switch (firstCode(state_.helpLevel)) {
    case '1':
      state_.points = 5;
      break;
    case '2':
      state_.points = 3;
      console_.locate(10, 4, 0);
      console_.printText("DEBUT = ");
      console_.printLine(firstLetter);
      break;
    // Only '3' gets here, since the key loop above lets nothing else through.
    default:
      console_.locate(10, 17, 0);
      console_.printText("FIN = ");
      console_.printLine(lastLetter);
      state_.points = 1;
      console_.locate(10, 4, 0);
      console_.printText("DEBUT = ");
      console_.printLine(firstLetter);
      break;
  }

  console_.setColor(color::kCyan, color::kBlack);
  console_.locate(15, 32, 0);
  console_.printNumber(state_.points);
  console_.newLine();
  return true;
}

}  // namespace zz
