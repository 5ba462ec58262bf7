/*
 * Draws the fixed parts of the board for one game: the frame, the title and credit bands, then the
 * captions and key help. Later text overwrites earlier text, so the order matters: bars,
 * horizontal lines, junctions, and only then the bands and captions. The label comes from
 * menuChoice, which runMainMenu has set by then.
 */
#include "console/BoxGlyphs.h"
#include "game/Game.h"

namespace zz {

namespace {

// The credit line of the left panel: exactly 24 characters, between the bars.
constexpr std::string_view kCredit = "Retrouve les mots cach\x82s";

std::string glyph(std::uint8_t code) {
  return repeatChar(1, code);
}

}  // namespace

void Game::drawGameBoard() {
  console_.setColor(color::kBrown, color::kBlack);
  // The bars also cross the rows of the horizontal lines, which are written over them next.
  for (int row = 21; row >= 2; --row) {
    printAt(row, 1, glyph(box::kVertical));
    printAt(row, 40, glyph(box::kVertical));
    printAt(row, 26, glyph(box::kVertical));
  }
  // 38 characters fill columns 2 to 39 and wipe the middle bar at column 26, which the junctions
  // below put back; 24 stop at column 25, just before it.
  printAt(1, 2, repeatChar(38, box::kHorizontal));
  printAt(3, 2, repeatChar(24, box::kHorizontal));
  printAt(9, 2, repeatChar(38, box::kHorizontal));
  printAt(11, 2, repeatChar(24, box::kHorizontal));
  printAt(16, 2, repeatChar(38, box::kHorizontal));
  printAt(20, 2, repeatChar(38, box::kHorizontal));
  printAt(22, 2, repeatChar(38, box::kHorizontal));

  // Junctions and corners; the lines of rows 3 and 11 end at the middle bar.
  printAt(3, 1, glyph(box::kLeftTee));
  printAt(3, 26, glyph(box::kRightTee));
  printAt(11, 1, glyph(box::kLeftTee));
  printAt(11, 26, glyph(box::kRightTee));
  printAt(20, 1, glyph(box::kLeftTee));
  printAt(20, 26, glyph(box::kCross));
  printAt(20, 40, glyph(box::kRightTee));
  printAt(1, 1, glyph(box::kTopLeft));
  printAt(1, 26, glyph(box::kTopTee));
  printAt(1, 40, glyph(box::kTopRight));
  printAt(9, 1, glyph(box::kLeftTee));
  printAt(9, 26, glyph(box::kCross));
  printAt(9, 40, glyph(box::kRightTee));
  printAt(16, 1, glyph(box::kLeftTee));
  printAt(16, 26, glyph(box::kCross));
  printAt(16, 40, glyph(box::kRightTee));
  printAt(22, 1, glyph(box::kBottomLeft));
  printAt(22, 26, glyph(box::kBottomTee));
  printAt(22, 40, glyph(box::kBottomRight));

  console_.setColor(color::kBlack, color::kBrown);
  printAt(21, 2, kCredit);
  printAt(21, 27, "  ZIBO ZABO  ");
  printAt(2, 2, repeatChar(24, box::kDoubleHorizontal));
  const std::string& label = categories_.labels[state_.menuChoice];
  // Centres the label over the double line just drawn in columns 2 to 25: 10 characters start at
  // column 9 and end at 18, with 7 columns free on each side.
  printAt(2, roundToNearest(14 - static_cast<double>(label.size()) / 2), label);

  console_.setColor(color::kLightMagenta, color::kCyan);
  printAt(17, 3, "SCORE                 ");
  printAt(19, 3, "MOTS TROUVES          ");

  console_.setColor(color::kMagenta, color::kBlack);
  // These two captions end at column 13, clear of the 11 columns from 15 on that wordFound blanks
  // after each word.
  printAt(5, 2, " CONSONNES: ");
  printAt(7, 2, " VOYELLES : ");
  printAt(2, 30, "NIVEAU");
  printAt(10, 28, "QUEL NIVEAU");
  printAt(11, 28, "VOULEZ-VOUS");
  printAt(14, 28, "VOUS JOUEZ");
  // The gap after POUR takes in columns 32 and 33, the two that wordFound blanks.
  printAt(15, 28, "POUR   Pt.");

  console_.setColor(color::kCyan, color::kBlack);
  printAt(4, 27, "1. SANS AIDE");
  printAt(6, 27, "2. AIDE MINI");
  printAt(8, 27, "3. AIDE MAXI");
  printAt(17, 27, "F1 = Corriger");
  printAt(18, 29, "ma solution");
  printAt(19, 27, "F2 = Abandon");
}

}  // namespace zz
