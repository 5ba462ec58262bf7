#include "data/BuiltInData.h"
#include "game/Game.h"

namespace zz {

void Game::showRules() {
  data_.seekRecord(rulesTextStart);
  // One item a row, centred; the title and the last line in brown.
  for (int row = 1; row <= 22; ++row) {
    if (row == 1 || row == 22) {
      console_.setColor(color::kBrown, color::kBlack);
    } else {
      console_.setColor(color::kCyan, color::kBlack);
    }
    const std::string item = data_.readItem();
    printAt(row, roundToNearest(21 - static_cast<double>(item.size()) / 2), item);
  }

  waitForEnter();
  console_.setColor(color::kCyan, color::kBlack);
  console_.clearScreen();
}

}  // namespace zz
