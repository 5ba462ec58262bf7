#include "game/Game.h"

namespace zz {

namespace {

constexpr int kVertical = 179;
constexpr int kHorizontal = 196;
constexpr int kDoubleHorizontal = 205;

// The credit line of the left panel: exactly 24 characters, between the bars.
constexpr std::string_view kCredit = "Retrouve les mots cach\x82s";

std::string glyph(int code) {
  return repeatChar(1, code);
}

}  // namespace

void Game::drawGameBoard() {
  console_.setColor(6, 0);
  for (int row = 21; row >= 2; --row) {
    printAt(row, 1, glyph(kVertical));
    printAt(row, 40, glyph(kVertical));
    printAt(row, 26, glyph(kVertical));
  }
  printAt(1, 2, repeatChar(38, kHorizontal));
  printAt(3, 2, repeatChar(24, kHorizontal));
  printAt(9, 2, repeatChar(38, kHorizontal));
  printAt(11, 2, repeatChar(24, kHorizontal));
  printAt(16, 2, repeatChar(38, kHorizontal));
  printAt(20, 2, repeatChar(38, kHorizontal));
  printAt(22, 2, repeatChar(38, kHorizontal));

  // Junctions and corners; the lines of rows 3 and 11 end at the middle bar.
  printAt(3, 1, glyph(195));
  printAt(3, 26, glyph(180));
  printAt(11, 1, glyph(195));
  printAt(11, 26, glyph(180));
  printAt(20, 1, glyph(195));
  printAt(20, 26, glyph(197));
  printAt(20, 40, glyph(180));
  printAt(1, 1, glyph(218));
  printAt(1, 26, glyph(194));
  printAt(1, 40, glyph(191));
  printAt(9, 1, glyph(195));
  printAt(9, 26, glyph(197));
  printAt(9, 40, glyph(180));
  printAt(16, 1, glyph(195));
  printAt(16, 26, glyph(197));
  printAt(16, 40, glyph(180));
  printAt(22, 1, glyph(192));
  printAt(22, 26, glyph(193));
  printAt(22, 40, glyph(217));

  console_.setColor(0, 6);
  printAt(21, 2, kCredit);
  printAt(21, 27, "  ZIBO ZABO  ");
  printAt(2, 2, repeatChar(24, kDoubleHorizontal));
  const std::string& label = categories_.labels[state_.menuChoice];
  printAt(2, roundToNearest(14 - static_cast<double>(label.size()) / 2), label);

  console_.setColor(13, 3);
  printAt(17, 3, "SCORE                 ");
  printAt(19, 3, "MOTS TROUVES          ");

  console_.setColor(5, 0);
  printAt(5, 2, " CONSONNES: ");
  printAt(7, 2, " VOYELLES : ");
  printAt(2, 30, "NIVEAU");
  printAt(10, 28, "QUEL NIVEAU");
  printAt(11, 28, "VOULEZ-VOUS");
  printAt(14, 28, "VOUS JOUEZ");
  printAt(15, 28, "POUR   Pt.");

  console_.setColor(3, 0);
  printAt(4, 27, "1. SANS AIDE");
  printAt(6, 27, "2. AIDE MINI");
  printAt(8, 27, "3. AIDE MAXI");
  printAt(17, 27, "F1 = Corriger");
  printAt(18, 29, "ma solution");
  printAt(19, 27, "F2 = Abandon");
}

}  // namespace zz
