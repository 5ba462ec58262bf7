#include "game/Game.h"

namespace zz {

bool Game::finishWordTurn() {
  state_.answerLength = 0;
  state_.answer.clear();
  console_.setColor(blinking(color::kMagenta), color::kBlack);
  printAt(12, 4, "TAPEZ VOTRE SOLUTION");

  // No Enter: the answer is judged as soon as it is as long as the word.
  for (;;) {
    const std::string key = waitForKey();
    if (key == kEraseKeyText && state_.answerLength > 0) {
      --state_.answerLength;
      state_.answer.resize(state_.answerLength);
      printAt(14, state_.answerLength + 3, " ");
    } else if (key == kGiveUpKeyText) {
      // Blanked in whatever colour is current: the prompt's own when nothing was typed.
      blankAt(12, 4, 20);
      wordMissed();
      return false;
    } else if (key == " " || (firstCode(key) >= 'A' && firstCode(key) <= 'Z')) {
      ++state_.answerLength;
      state_.answer += key.front();
      console_.setColor(color::kCyan, color::kBlack);
      printAt(14, 3, state_.answer);
      if (state_.answerLength >= state_.wordLength) break;
    }
  }

  console_.setColor(color::kCyan, color::kBlack);
  blankAt(12, 4, 20);
  if (state_.answer != state_.word) {
    wordMissed();
    return false;
  }
  wordFound();
  return true;
}

void Game::wordFound() {
  state_.score += state_.points;
  state_.wordsFound += 1;

  // Five rising sweeps, each from 50 Hz and 100 Hz higher than the one before.
  for (int sweep = 1; sweep <= 5; ++sweep) {
    for (int f = 50; f <= 100 * sweep; f += 10) console_.playTone(f, 0.5f);
  }

  // Clear the word's areas for the next turn.
  console_.setColor(color::kCyan, color::kBlack);
  blankAt(12, 29, 9);
  blankAt(15, 32, 2);
  blankAt(14, 3, 22);
  blankAt(7, 15, 11);
  blankAt(5, 15, 11);
  blankAt(10, 4, 20);
}

void Game::wordMissed() {
  console_.setColor(blinking(color::kLightGrey));
  printAt(10, 2, "NON, IL FALLAIT TROUVER:");
  printAt(12, roundToNearest(14 - state_.wordLength * 0.5), state_.word);

  for (int pass = 1; pass <= 3; ++pass) {
    console_.playTone(300, 5);
    console_.playTone(250, 3);
    console_.playTone(265, 5);
    console_.playTone(300, 5);
    console_.playTone(315, 3);
    console_.playTone(300, 3);
  }
}

}  // namespace zz
