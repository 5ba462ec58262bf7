#include "game/Game.h"

namespace zz {

int Game::runMainMenu() {
  console_.setColor(color::kLightRed, color::kBrown);
  printAt(5, 10, " Z I B O - Z A B O ");

  // The items run blue, green, cyan, red, and round again.
  int colour = color::kBlack;
  for (int item = 0; item < CategoryTable::kLabels; ++item) {
    colour = colour + 1;
    if (colour == color::kMagenta) colour = color::kBlue;
    // A category the lists do not have keeps its row blank, and its colour's turn.
    if (!categories_.offers(item)) continue;
    console_.setColor(colour, color::kBlack);
    console_.locate(8 + item, 10, 0);
    console_.printNumber(item);
    console_.printText("= ");
    console_.printLine(categories_.labels[item]);
  }

  console_.setColor(color::kLightRed, color::kBrown);
  printAt(20, 10, "VOTRE CHOIX (0 \x85 9)");
  console_.setColor(color::kYellow, color::kRed);

  std::string key = waitForKey();
  while (firstCode(key) < '0' || firstCode(key) > '9' ||
         !categories_.offers(firstCode(key) - '0')) {
    key = waitForKey();
  }
  state_.menuChoice = firstCode(key) - '0';
  printAt(20, 30, key);

  for (int f = 40 * state_.menuChoice; f <= 1200; f += 5) console_.playTone(f + 50, 0.5f);

  console_.setColor(color::kCyan, color::kBlack);
  console_.clearScreen();
  state_.score = 0;
  state_.wordsFound = 0;
  return state_.menuChoice;
}

}  // namespace zz
