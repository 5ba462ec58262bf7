#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "console/PcColors.h"
#include "data/DataStream.h"
#include "data/GameData.h"
#include "game/CategoryTable.h"
#include "game/ChampionTable.h"
#include "game/GameState.h"

namespace zz {

// The game: the main menu, the rules, the board, the word turns and the champions, each
// screen drawn by straight-line code over the console.
class Game {
 public:
  // A game on the built-in lists.
  Game(Console& console, DataStream& data);
  // A game on the lists of `data`'s block that `lists` name, menu choices 1 to lists.size().
  Game(Console& console, DataStream& data, std::vector<CategoryData> lists)
      : console_(console), data_(data), lists_(std::move(lists)) {}

  // Start-up, then the main menu, until the player has chosen 0 and the console has ended the
  // program.
  void runProgram();
  // Console set-up and the starting tables; once per run.
  void startUp();
  // Draws the menu, takes a digit, confirms it with a sweep, clears the screen and resets
  // the counters. Returns the digit, also kept as menuChoice.
  int runMainMenu();
  // One game of the category menuChoice, up to the champions screen.
  void playGame();
  void showRules();
  void drawGameBoard();
  // Reads and shows the next word and takes the help level; false at the list's end.
  bool beginWordTurn();
  // Takes the answer and gives the verdict; false when the word was missed or given up.
  bool finishWordTurn();
  void runEndOfGame();

  const GameState& state() const { return state_; }
  const CategoryTable& categories() const { return categories_; }
  const ChampionTable& champions() const { return champions_; }

 private:
  // What F1 and F2 type once start-up has given them their texts.
  static constexpr std::string_view kEraseKeyText = "\x90";
  static constexpr std::string_view kGiveUpKeyText = "\x8F";

  static int firstCode(std::string_view key) { return static_cast<unsigned char>(key[0]); }

  // A positioned write with the cursor hidden, ending the line.
  void printAt(int row, int column, std::string_view text);
  void blankAt(int row, int column, int count);
  // The next key text, waiting for one.
  std::string waitForKey();
  void waitForEnter();

  void wordFound();
  void wordMissed();
  void enterChampionName(ChampionEntry& entry);
  void showChampionsTitle();

  Console& console_;
  DataStream& data_;
  GameState state_{};
  std::vector<CategoryData> lists_;
  CategoryTable categories_{};
  ChampionTable champions_{};
};

}  // namespace zz
