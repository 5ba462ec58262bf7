/*
 * Runs the program from start-up to the player's choice of 0, and holds the small console helpers
 * the other screens share. startUp has to come first: it fills the labels and list starts that the
 * menu and playGame look up by menu choice.
 */
#include "game/Game.h"

namespace zz {

Game::Game(Console& console, DataStream& data) : Game(console, data, builtInCategories()) {}

void Game::runProgram() {
  startUp();
  for (;;) {
    switch (runMainMenu()) {
      case 0:
        console_.endProgram();
        return;
      case 9:
        showRules();
        break;
      default:
        playGame();
        break;
    }
  }
}

void Game::startUp() {
  console_.setTextMode();
  console_.setColor(color::kCyan, color::kBlack);
  console_.clearScreen();
  for (int n = 1; n <= 10; ++n) console_.setFunctionKeyText(n, "");
  // Set after the loop that empties all ten keys; finishWordTurn compares what waitForKey returns
  // with these two texts.
  console_.setFunctionKeyText(1, kEraseKeyText);
  console_.setFunctionKeyText(2, kGiveUpKeyText);
  console_.forceCapsLock();
  for (int category = 1; category <= ChampionTable::kCategories; ++category) {
    champions_.entry(category) = {"PLOVIK/ZED", 0};
  }
  categories_.labels.front() = "retour au dos";
  categories_.labels.back() = "r\x8Agles du jeu";
  for (std::size_t k = 0; k < lists_.size(); ++k) {
    categories_.labels[k + 1] = lists_[k].label;
    categories_.wordListStart[k + 1] = lists_[k].wordListStart;
  }
}

void Game::playGame() {
  // Puts the stream at the category's first word before any turn reads from it.
  data_.seekRecord(categories_.wordListStart[state_.menuChoice]);
  drawGameBoard();
  // A false from beginWordTurn skips finishWordTurn; either way the champions screen follows.
  while (beginWordTurn() && finishWordTurn()) {
  }
  runEndOfGame();
}

void Game::printAt(int row, int column, std::string_view text) {
  console_.locate(row, column, 0);
  console_.printLine(text);
}

void Game::blankAt(int row, int column, int count) {
  printAt(row, column, repeatChar(count, ' '));
}

std::string Game::waitForKey() {
  // Never returns an empty key, which firstCode relies on when it reads key[0].
  std::string key = console_.pollKey();
  while (key.empty()) key = console_.pollKey();
  return key;
}

void Game::waitForEnter() {
  while (firstCode(waitForKey()) != 13) {
  }
}

}  // namespace zz
