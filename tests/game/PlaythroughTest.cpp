// Whole games: every word of each list found, the champions table across games, and the
// program's ways out.
#include "GameFixture.h"
#include "game/Program.h"

namespace zz {
namespace {

// Caps Lock is on in the game, so a letter key without Shift delivers the capital: RAT has to be
// typed as rat. Blanks and other characters pass unchanged.
std::string typedWithoutShift(std::string_view word) {
  std::string keys;
  for (char c : word) keys += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return keys;
}

class PlaythroughTest : public GameTest, public ::testing::WithParamInterface<int> {};

// List 1 all without help (the highest score, 515); the others cycle through the levels.
TEST_P(PlaythroughTest, EveryWordFound) {
  const int category = GetParam();
  const std::vector<std::string> words = wordsOf(category);
  type(std::to_string(category));
  int expectedScore = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Levels run 1, 2, 3, 1 and so on, worth 5, 3 and 1 points, or 9 for three words: the 32 words
    // of list 2 make 10 x 9 + 5 + 3 = 98.
    const int level = category == 1 ? 1 : static_cast<int>(i % 3) + 1;
    expectedScore += level == 1 ? 5 : level == 2 ? 3 : 1;
    type(std::to_string(level));
    type(typedWithoutShift(words[i]));
  }
  // No level digit comes before the name: after the last word of the list the game goes to the
  // name entry by itself.
  type("champion");
  press(kEnter);
  const int tableShown = mark();
  press(kEnter);
  play();

  EXPECT_EQ(game.state().wordsFound, static_cast<int>(words.size()));
  EXPECT_EQ(game.state().score, expectedScore);
  EXPECT_EQ(game.champions().entry(category), (ChampionEntry{"CHAMPION", expectedScore}));
  for (int other = 1; other <= ChampionTable::kCategories; ++other) {
    if (other != category) {
      EXPECT_EQ(game.champions().entry(other), (ChampionEntry{"PLOVIK/ZED", 0}));
    }
  }
  // The lists stand two rows apart, list 1 on row 4 and list 6 on row 14. The label can be left
  // empty because substr(20) drops the first 20 columns.
  const int row = 2 * category + 2;
  EXPECT_EQ(cellsAt(tableShown, row, 21, 38),
            tableRow(category, "", "CHAMPION", expectedScore).substr(20));
  EXPECT_EQ(dump(), golden("menu.txt"));
}

INSTANTIATE_TEST_SUITE_P(AllLists, PlaythroughTest, ::testing::Range(1, 9));

TEST(ListSizes, FourHundredSixtyFourWords) {
  const std::vector<std::size_t> expected = {103, 32, 57, 83, 70, 28, 65, 26};
  for (int category = 1; category <= 8; ++category) {
    DataStream stream(builtInBlock());
    // The list starts are indexed from 1, the expected counts from 0. A list ends at the item *,
    // which is not counted.
    stream.seekRecord(wordListStart[category]);
    std::size_t count = 0;
    while (stream.readItem() != "*") ++count;
    EXPECT_EQ(count, expected[category - 1]) << category;
  }
}

using ChampionsTest = GameTest;

TEST_F(ChampionsTest, EntriesLastAcrossGamesAndOnlyThePlayedOneChanges) {
  // 6 and 2 choose list and level, buse wins the points, and the last 1 opens the next turn, which
  // F2 gives up.
  type("62buse1");  // 3 points on list 6
  press(kF2);
  type("anne");
  press(kEnter);
  press(kEnter);
  type("21");  // 0 points on list 2
  press(kF2);
  type("paul");
  press(kEnter);
  press(kEnter);
  // 0 is below ANNE's 3, so no name is asked for and the wait after F2 is already the table.
  type("61");  // 0 points on list 6: no qualification
  press(kF2);
  const int table = mark();
  press(kEnter);
  play();
  EXPECT_EQ(game.champions().entry(6), (ChampionEntry{"ANNE", 3}));
  EXPECT_EQ(game.champions().entry(2), (ChampionEntry{"PAUL", 0}));
  EXPECT_EQ(game.champions().entry(1), (ChampionEntry{"PLOVIK/ZED", 0}));
  EXPECT_EQ(cellsAt(table, 14, 1, 38), tableRow(6, "les rapaces", "ANNE", 3));
  EXPECT_EQ(cellsAt(table, 6, 21, 30), "PAUL      ");
  EXPECT_EQ(cellsAt(table, 22, 5, 37), "Votre score : 0      Tableau : 6 ");
}

TEST_F(ChampionsTest, AnEqualScoreTakesTheEntry) {
  type("61");
  press(kF2);
  type("anne");
  press(kEnter);
  press(kEnter);
  type("61");
  press(kF2);
  const int secondNameEntry = mark();
  type("paul");
  press(kEnter);
  play();
  EXPECT_EQ(dumpAt(secondNameEntry), golden("name-entry.txt"));
  EXPECT_EQ(game.champions().entry(6), (ChampionEntry{"PAUL", 0}));
  EXPECT_EQ(cells(14, 21, 30), "PAUL      ");
}

TEST_F(ChampionsTest, NamesAreCutToTenCharacters) {
  // Every round scores 0, which ties with the entry there, so the typed name replaces it, even an
  // empty one. Of the 15 letters the first ten stay.
  for (const auto& [typed, kept] : {std::pair{"abcdefghijklmno", "ABCDEFGHIJ"},
                                    {"plovik/zed", "PLOVIK/ZED"},
                                    {"", ""},
                                    {"jo le gai", "JO LE GAI"}}) {
    SCOPED_TRACE(typed);
    type("61");
    press(kF2);
    type(typed);
    press(kEnter);
    play();
    EXPECT_EQ(game.champions().entry(6).name, kept);
  }
}

TEST(ProgramTest, ChoiceZeroEndsNormally) {
  HeadlessHost host;
  host.typeWhenWaiting("0");
  EXPECT_EQ(runZiboZabo(host), 0);
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(host.endedHow(), ProgramEnd::Normal);
}

TEST(ProgramTest, BreakDuringTheNameEntryIsAFatalStop) {
  HeadlessHost host;
  host.typeWhenWaiting("61");
  host.typeWhenWaiting(kF2);
  host.typeWhenWaiting("ab");
  host.breakWhenWaiting();
  EXPECT_EQ(runZiboZabo(host), 1);
  EXPECT_EQ(host.endedHow(), ProgramEnd::FatalStop);
  EXPECT_EQ(host.endMessage(), "*Break*");
}

TEST(ProgramTest, TheEndOfAScriptGoesThrough) {
  HeadlessHost host;
  host.typeWhenWaiting("9");
  // The exception must pass through runZiboZabo() unhandled, or a script that runs out could look
  // like a program that finished.
  EXPECT_THROW(runZiboZabo(host), HeadlessHost::ScriptEnded);
  EXPECT_FALSE(host.ended());
}

}  // namespace
}  // namespace zz
