#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/Console.h"
#include "data/BuiltInData.h"
#include "data/DataStream.h"
#include "data/WordFile.h"
#include "game/Game.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/pc/ScreenText.h"
#include "support/ScreenLayout.h"

namespace zz {

// A row of the champions table, columns 1 to 38: the category's number, its label from column
// 4, the name from 21, the best score.
inline std::string tableRow(int category, std::string_view label, std::string_view name, int best) {
  char row[64];
  std::snprintf(row, sizeof row, " %d %-17.*s%-14.*s%4d", category, static_cast<int>(label.size()),
                label.data(), static_cast<int>(name.size()), name.data(), best);
  return row;
}

// The lists of a word file's text, which the test wants good.
inline GameData listsOf(std::string_view text) {
  WordFile file = readWordFile({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  EXPECT_TRUE(file.faults.empty()) << frenchText(file.faults.front());
  return std::move(*file.data);
}

inline void PrintTo(const ChampionEntry& entry, std::ostream* out) {
  *out << '"' << entry.name << "\" " << entry.bestScore;
}

inline constexpr KeyStroke kF1 = extendedKey(scan::kF1);
inline constexpr KeyStroke kF2 = extendedKey(scan::kF2);
inline constexpr KeyStroke kEnter = characterKey(13);
inline constexpr KeyStroke kEscape = characterKey(27);
inline constexpr KeyStroke kUp = extendedKey(scan::kUp);

// A headless host that also notes, at every wait for a key, the clock, how many tones had
// started and the screen: the tones between two key waits are what the key in between set
// off, and the screen is what the player saw before typing it.
class RecordingHost : public HeadlessHost {
 public:
  struct KeyWait {
    Nanos at = 0;
    std::size_t tonesBefore = 0;
  };

  void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) override {
    if (wakeOnKey) {
      keyWaits.push_back({now(), tones().size()});
      keyWaitScreens.push_back(lastPresented());
    }
    HeadlessHost::wait(deadline, wakeOnKey, input);
  }

  std::vector<KeyWait> keyWaits;
  std::vector<Screen> keyWaitScreens;
};

// The game on a headless console over the built-in data, played from a script of keys.
class GameTest : public ::testing::Test {
 protected:
  GameTest() { host.setKeepScreens(true); }

  // Keys the program takes one at a time, each when it next waits for a key. Caps Lock is
  // forced on: letters typed without Shift ("bus") arrive as capitals.
  void type(std::string_view characters) {
    host.typeWhenWaiting(characters);
    scriptedKeys_ += static_cast<int>(characters.size());
  }
  void press(KeyStroke key) {
    host.typeWhenWaiting(key);
    ++scriptedKeys_;
  }
  // A point in the script: the program's wait for the next key scripted after it.
  int mark() const { return scriptedKeys_; }

  // Plays the whole program until the script runs out at a wait for a key.
  void play() { EXPECT_THROW(game.runProgram(), HeadlessHost::ScriptEnded); }

  // The screen as the program left it waiting for the key the script did not have.
  std::string dump() const { return screenLayout(host.lastPresented()); }
  // The screen when the program waited for the key at `mark`.
  std::string dumpAt(int mark) const { return screenLayout(host.keyWaitScreens.at(mark)); }

  // The last presented screen whose text holds `text` (for screens shown only while tones
  // play), or "" if none.
  std::string lastScreenShowing(std::string_view text) const {
    const auto& screens = host.presentedScreens();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
      const std::string shown = screenLayout(*it);
      if (shown.find(text) != std::string::npos) return shown;
    }
    return "";
  }

  static std::string golden(std::string_view name) {
    std::ifstream file(std::string(ZZ_GAME_GOLDEN_DIR) + "/" + std::string(name));
    EXPECT_TRUE(file) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Columns `first` to `last` of `row`, as UTF-8.
  static std::string cellsOf(const Screen& screen, int row, int first, int last) {
    return rowText(screen, row, {first, last});
  }
  std::string cells(int row, int first, int last) const {
    return cellsOf(host.lastPresented(), row, first, last);
  }
  // The same on the screen when the program waited for the key at `mark`.
  std::string cellsAt(int mark, int row, int first, int last) const {
    return cellsOf(host.keyWaitScreens.at(mark), row, first, last);
  }

  // The words of a category's list, as stored, read apart from the game.
  static std::vector<std::string> wordsOf(int category) {
    DataStream stream(builtInBlock());
    stream.seekRecord(wordListStart[category]);
    std::vector<std::string> words;
    for (std::string item = stream.readItem(); item != "*"; item = stream.readItem()) {
      words.push_back(item);
    }
    return words;
  }

  RecordingHost host;
  int scriptedKeys_ = 0;
  Console console{host};
  DataStream data{builtInBlock()};
  Game game{console, data};
};

}  // namespace zz
