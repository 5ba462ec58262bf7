#include "console/BoxGlyphs.h"
#include "game/Game.h"

namespace zz {

namespace {

constexpr std::string_view kChampionsTitle = "CHAMPIONS DE LA JOURNEE";
constexpr std::size_t kMaxNameLength = 10;

}  // namespace

void Game::runEndOfGame() {
  ChampionEntry& entry = champions_.entry(state_.menuChoice);
  // An equal score takes the entry too, so the first game of a category always does.
  if (entry.bestScore <= state_.score) {
    entry.bestScore = state_.score;
    enterChampionName(entry);
    for (int pass = 1; pass <= 3; ++pass) {
      console_.playTone(392, 2);
      console_.playTone(523, 2);
      console_.playTone(392, 2);
      console_.playTone(587, 2);
    }
    console_.playTone(523, 4);
  }

  console_.setColor(color::kCyan, color::kBlack);
  console_.clearScreen();
  printAt(1, 1, repeatChar(40, box::kHorizontal));
  printAt(3, 1, repeatChar(40, box::kHorizontal));
  printAt(21, 1, repeatChar(40, box::kHorizontal));
  printAt(19, 1, repeatChar(40, box::kHorizontal));
  showChampionsTitle();

  // The categories run blue, green, cyan, red, and round again; one the lists do not have keeps
  // its row blank, and its colour's turn.
  int colour = color::kBlue;
  for (int category = 1; category <= ChampionTable::kCategories; ++category) {
    const int rowColour = colour;
    colour = colour + 1;
    if (colour == color::kMagenta) colour = color::kBlue;
    if (!categories_.offers(category)) continue;
    const int row = 2 * category + 2;
    const ChampionEntry& shown = champions_.entry(category);
    console_.setColor(rowColour, color::kBlack);
    console_.locate(row, 1, 0);
    console_.printNumber(category);
    printAt(row, 4, categories_.labels[category]);
    printAt(row, 21, shown.name);
    console_.locate(row, 35, 0);
    console_.printFormatted("####", shown.bestScore);
    console_.newLine();
  }

  if (entry.bestScore > state_.score) {
    console_.setColor(color::kMagenta, color::kBlack);
    console_.locate(22, 5, 0);
    console_.printText("Votre score :");
    console_.printNumber(state_.score);
    console_.newLine();
    console_.locate(22, 26, 0);
    console_.printText("Tableau :");
    console_.printNumber(state_.menuChoice);
    console_.newLine();
  }

  console_.setColor(color::kCyan, color::kBlack);
  printAt(20, 5, "Tapez RETURN pour retour au menu");
  waitForEnter();
  console_.setColor(color::kCyan, color::kBlack);
  console_.clearScreen();
}

void Game::enterChampionName(ChampionEntry& entry) {
  console_.setColor(color::kBlack, color::kBrown);
  console_.clearScreen();
  // A white background shows as light grey: the prompt and its entry field.
  console_.setColor(color::kBlack, color::kWhite);
  printAt(11, 6, "VEUILLEZ ENTRER VOTRE NOM, SVP");
  printAt(12, 6, "10 LETTRES MAXI:              ");
  console_.locate(12, 23, 0);
  entry.name = console_.readLine();
  if (entry.name.size() > kMaxNameLength) entry.name.resize(kMaxNameLength);
}

// Each letter comes in from the right edge, one column a step, on falling tones; the blank
// of every step wipes the letter's trail. The letters run green to light grey and round again;
// blanks of the title do not move but still take their turn of the colours.
void Game::showChampionsTitle() {
  int colour = color::kGreen;
  for (int i = 1; i <= static_cast<int>(kChampionsTitle.size()); ++i) {
    const char letter = kChampionsTitle[i - 1];
    if (letter != ' ') {
      for (int column = 40; column >= i + 9; --column) {
        console_.setColor(colour, color::kBlack);
        printAt(2, column, " ");
        printAt(2, column - 1, std::string(1, letter));
        console_.playTone(10 * column, 0.1f);
      }
    }
    colour = colour + 1;
    if (colour == color::kDarkGrey) colour = color::kGreen;
  }
}

}  // namespace zz
