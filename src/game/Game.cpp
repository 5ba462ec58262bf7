#include "game/Game.h"

#include "data/BuiltInData.h"

namespace zz {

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
  console_.setFunctionKeyText(1, kEraseKeyText);
  console_.setFunctionKeyText(2, kGiveUpKeyText);
  console_.forceCapsLock();
  for (int category = 1; category <= ChampionTable::kCategories; ++category) {
    champions_.entry(category) = {"PLOVIK/ZED", 0};
  }
  categories_.labels = {"retour au dos",    "les arbres",      "les rongeurs", "les reptiles",
                        "les mollusques",   "les insectes",    "les rapaces",  "les ruminants",
                        "les crustac\x82s", "r\x8Agles du jeu"};
}

void Game::playGame() {
  data_.seekRecord(wordListStart[state_.menuChoice]);
  drawGameBoard();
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
  std::string key = console_.pollKey();
  while (key.empty()) key = console_.pollKey();
  return key;
}

void Game::waitForEnter() {
  while (firstCode(waitForKey()) != 13) {
  }
}

}  // namespace zz
