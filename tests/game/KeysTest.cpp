// What each screen takes from the keyboard and what it drops.
#include "GameFixture.h"

namespace zz {
namespace {

using KeysTest = GameTest;

TEST_F(KeysTest, MenuTakesOnlyDigits) {
  type("a");
  for (KeyStroke key : {kEnter, kEscape, kUp, kF1, kF2, characterKey('/'), characterKey(':')}) {
    press(key);
  }
  const int beforeDigit = mark();
  type("9");
  play();
  EXPECT_EQ(dumpAt(beforeDigit), golden("menu.txt"));
  // A menu choice starts a tone sweep, so no tone by this wait means none of the earlier keys
  // counted as a choice.
  EXPECT_EQ(host.keyWaits.at(beforeDigit).tonesBefore, 0u);
  EXPECT_EQ(dump(), golden("rules.txt"));
}

TEST_F(KeysTest, LevelPromptTakesOnlyOneToThree) {
  type("6");
  type("04a");
  for (KeyStroke key : {kEnter, kUp, kF1, kF2}) press(key);
  const int beforeLevel = mark();
  type("1");
  play();
  EXPECT_EQ(dumpAt(beforeLevel), golden("buse-level-prompt.txt"));
  EXPECT_EQ(game.state().helpLevel, "1");
  EXPECT_EQ(game.state().points, 5);
  EXPECT_EQ(cells(10, 2, 25), std::string(24, ' '));
  EXPECT_EQ(cells(15, 28, 37), "POUR 5 Pt.");
}

TEST_F(KeysTest, HintsAndPointsByLevel) {
  // RATON LAVEUR, the 16th word of list 2.
  const std::vector<std::string> words = wordsOf(2);
  ASSERT_EQ(words[15], "RATON LAVEUR");
  for (const auto& [level, hints, points] : {std::tuple{"1", "                    ", " 5 "},
                                             {"2", "DEBUT = R           ", " 3 "},
                                             {"3", "DEBUT = R    FIN = R", " 1 "}}) {
    SCOPED_TRACE(level);
    type("1");
    game.startUp();
    game.runMainMenu();
    game.drawGameBoard();
    // The menu choice is list 1, but the turn reads its word wherever the stream stands, so the
    // seek has to come before beginWordTurn(). Record 7728 lies three past 7725, where RAT opens
    // list 2.
    data.seekRecord(7728);
    type(level);
    ASSERT_TRUE(game.beginWordTurn());
    EXPECT_EQ(game.state().word, "RATON LAVEUR");
    // The blank counts: 5 letters, 1 blank and 6 letters make 12.
    EXPECT_EQ(game.state().wordLength, 12);
    EXPECT_EQ(cellsOf(console.screen(), 10, 4, 23), hints);
    EXPECT_EQ(cellsOf(console.screen(), 15, 32, 34), points);
    // Column 23 is the last cell of the hint. At level 3 it holds the R of FIN = R in colour 6; at
    // levels 1 and 2 it is blank and keeps colour 3.
    EXPECT_EQ(console.screen().at(10, 23).attribute,
              (CellAttribute{static_cast<std::uint8_t>(level[0] == '3' ? 6 : 3), false, 0}));
  }
}

// List 2 opens with RAT.
TEST_F(KeysTest, EraseDropsTheLastCharacterAndNothingBeforeTheFirst) {
  type("21");
  press(kF1);
  const int nothingTyped = mark();
  type("ra");
  press(kF1);
  const int erased = mark();
  type("at");
  play();
  EXPECT_EQ(cellsAt(nothingTyped, 14, 3, 6), "    ");
  EXPECT_EQ(cellsAt(erased, 14, 3, 6), "R   ");
  EXPECT_EQ(host.keyWaitScreens.at(erased).at(14, 4).attribute, (CellAttribute{3, false, 0}));
  EXPECT_EQ(game.state().score, 5);
  EXPECT_EQ(game.state().wordsFound, 1);
  EXPECT_EQ(game.state().word, "SOURIS");
}

TEST_F(KeysTest, AnswerDropsEverythingButCapitalsBlankF1AndF2) {
  type("21");
  type("RAT");  // with Shift: lower case under Caps Lock
  // RAT has three places, so three of these characters let in would complete a wrong word before
  // rat is typed.
  type("0123456789,.-*");
  for (KeyStroke key : {kEnter, characterKey(8), kEscape, kUp, extendedKey(61)}) press(key);
  const int beforeAnswer = mark();
  type("rat");
  play();
  EXPECT_EQ(cellsAt(beforeAnswer, 14, 3, 5), "   ");
  EXPECT_EQ(game.state().score, 5);
}

TEST_F(KeysTest, AnswerIsJudgedOnItsLastCharacter) {
  // The third letter fills RAT's length and the answer is judged at once: no Enter follows, and
  // RAS leads to the name entry.
  type("21ras");
  play();
  EXPECT_EQ(game.state().answer, "RAS");
  EXPECT_EQ(game.state().wordsFound, 0);
  EXPECT_EQ(dump(), golden("name-entry.txt"));
}

// The codes 0x90 and 0x8F typed by other means act as F1 and F2.
TEST_F(KeysTest, TheFunctionKeyCharactersActWhateverKeyTypesThem) {
  type("21ra");
  press(characterKey(0x90));
  // With the A erased, at completes RAT for 5 points; 1 then answers the next level prompt and r
  // begins SOURIS.
  type("at1r");
  press(characterKey(0x8F));
  play();
  EXPECT_EQ(game.state().score, 5);
  EXPECT_EQ(game.state().word, "SOURIS");
  EXPECT_EQ(game.state().answer, "R");
  EXPECT_EQ(dump(), golden("name-entry.txt"));
}

TEST_F(KeysTest, OnlyEnterLeavesTheChampionsScreen) {
  type("61");
  press(kF2);
  press(kEnter);  // an empty name
  const int tableShown = mark();
  type(" a1");
  for (KeyStroke key : {kEscape, kF1, kF2, kUp}) press(key);
  const int keysIgnored = mark();
  press(kEnter);
  play();
  EXPECT_EQ(cellsAt(tableShown, 14, 4, 38), "les rapaces                       0");
  // The score of 0 equals the one already in the table, which is enough to take the entry, so the
  // empty name replaces the old one.
  EXPECT_EQ(game.champions().entry(6), (ChampionEntry{"", 0}));
  EXPECT_EQ(dumpAt(keysIgnored), dumpAt(tableShown));
  EXPECT_EQ(dump(), golden("menu.txt"));
}

// Letter rows and the centring of the expected word, for the widest words of the lists.
TEST_F(KeysTest, LetterRowsAndExpectedWord) {
  // Both rows list the word's letters alphabetically, repeats kept and blanks left out, with Y
  // among the vowels: THUYA gives HT and AUY. The expected columns agree with 14 minus half the
  // length rounded down: length 22 gives 3, 14 gives 7, 5 gives 12 and 3 gives 13.
  struct Case {
    std::uint16_t record;
    int skip;
    const char* word;
    const char* consonants;  // columns 15 to 25
    const char* vowels;
    int wordColumn;  // of the expected word after a miss
  };
  for (const Case& c : {Case{7716, 1, "PAMPLEMOUSSIER", "LMMPPRSS   ", "AEEIOU     ", 7},
                        Case{7750, 3, "COQUILLE SAINT JACQUES", "CCJLLNQQSST", "AAEEIIOUU  ", 3},
                        Case{7707, 4, "THUYA", "HT         ", "AUY        ", 12},
                        Case{7725, 0, "RAT", "RT         ", "A          ", 13}}) {
    SCOPED_TRACE(c.word);
    type("1");
    game.startUp();
    game.runMainMenu();
    game.drawGameBoard();
    data.seekRecord(c.record);
    for (int i = 0; i < c.skip; ++i) data.readItem();
    type("1");
    ASSERT_TRUE(game.beginWordTurn());
    ASSERT_EQ(game.state().word, c.word);
    EXPECT_EQ(cellsOf(console.screen(), 5, 15, 25), c.consonants);
    EXPECT_EQ(cellsOf(console.screen(), 7, 15, 25), c.vowels);

    // One z for each character, blanks included, fills the answer exactly, so the turn ends as a
    // miss without Enter.
    type(std::string(std::string(c.word).size(), 'z'));
    EXPECT_FALSE(game.finishWordTurn());
    const int length = static_cast<int>(std::string(c.word).size());
    EXPECT_EQ(cellsOf(console.screen(), 12, c.wordColumn, c.wordColumn + length - 1), c.word);
    EXPECT_EQ(console.screen().at(12, c.wordColumn).attribute, (CellAttribute{7, true, 0}));
    // The widest word starts at column 3 and is left out; for the others a blank to the left shows
    // that the word starts no earlier.
    if (c.wordColumn > 4) {
      EXPECT_EQ(console.screen().at(12, c.wordColumn - 1).code, ' ');
    }
  }
}

}  // namespace
}  // namespace zz
