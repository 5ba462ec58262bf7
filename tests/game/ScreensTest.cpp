// Whole screens against the hand-written expected screens in golden/.
#include <algorithm>

#include "GameFixture.h"

namespace zz {
namespace {

using ScreensTest = GameTest;

TEST_F(ScreensTest, MainMenuAtStartAndAfterAGame) {
  const int start = mark();
  // A game lost on its first word, the champions screen, and the same menu again.
  type("6");
  type("1");
  press(kF2);
  type("lea");
  press(kEnter);
  press(kEnter);
  play();
  EXPECT_EQ(dumpAt(start), golden("menu.txt"));
  EXPECT_EQ(dump(), golden("menu.txt"));

  // The digit echoed in yellow on red while the sweep plays; the menu otherwise unchanged.
  const std::vector<Screen>& shown = host.presentedScreens();
  const auto echoed = std::find_if(shown.begin(), shown.end(), [](const Screen& screen) {
    return screen.at(20, 30).code == '6';
  });
  ASSERT_NE(echoed, shown.end());
  EXPECT_EQ(echoed->at(20, 30).attribute, (CellAttribute{14, false, 4}));
  Screen withoutEcho = *echoed;
  withoutEcho.put(20, 30, Cell{' ', CellAttribute{3, false, 0}});
  EXPECT_EQ(screenLayout(withoutEcho), golden("menu.txt"));
}

TEST_F(ScreensTest, BareBoardsOfCategoriesOneAndSix) {
  for (const auto& [digit, file] : {std::pair{"1", "board-1.txt"}, {"6", "board-6.txt"}}) {
    SCOPED_TRACE(file);
    type(digit);
    game.startUp();
    game.runMainMenu();
    game.drawGameBoard();
    EXPECT_EQ(screenLayout(console.screen()), golden(file));
  }
}

TEST_F(ScreensTest, RulesScreenThenBackToTheMenu) {
  type("9");
  const int shown = mark();
  type("A2");
  press(kF1);
  press(kEscape);
  press(kUp);
  const int keysIgnored = mark();
  press(kEnter);
  play();
  EXPECT_EQ(dumpAt(shown), golden("rules.txt"));
  EXPECT_EQ(dumpAt(keysIgnored), golden("rules.txt"));
  EXPECT_EQ(dump(), golden("menu.txt"));
}

// BUSE at level 2, found; the next turn shows HIBOU on a board cleared of BUSE.
TEST_F(ScreensTest, WalkThroughBuseFound) {
  type("6");
  const int levelPrompt = mark();
  type("2bus");
  const int answerTyped = mark();
  type("e");
  play();
  EXPECT_EQ(dumpAt(levelPrompt), golden("buse-level-prompt.txt"));
  EXPECT_EQ(dumpAt(answerTyped), golden("buse-answer.txt"));
  EXPECT_EQ(dump(), golden("hibou-level-prompt.txt"));
  EXPECT_EQ(game.state().score, 3);
  EXPECT_EQ(game.state().wordsFound, 1);
  EXPECT_EQ(game.state().word, "HIBOU");
}

// BUES instead: the verdict, the name entry, the champions screen, then the menu.
TEST_F(ScreensTest, WalkThroughBuseMissedThenChampion) {
  type("62bues");
  const int nameEntry = mark();
  type("lea");
  press(kEnter);
  const int championsShown = mark();
  press(kEnter);
  play();
  EXPECT_EQ(lastScreenShowing("NON, IL FALLAIT"), golden("buse-missed.txt"));
  EXPECT_EQ(dumpAt(nameEntry), golden("name-entry.txt"));
  const Screen& entry = host.keyWaitScreens.at(nameEntry);
  EXPECT_EQ(entry.cursorRow(), 12);
  EXPECT_EQ(entry.cursorColumn(), 23);
  EXPECT_TRUE(entry.cursorVisible());
  EXPECT_EQ(dumpAt(championsShown), golden("champions-qualified.txt"));
  EXPECT_EQ(game.champions().entry(6), (ChampionEntry{"LEA", 0}));
  EXPECT_EQ(dump(), golden("menu.txt"));
}

TEST_F(ScreensTest, GivingUpAtTheFirstKeyBlanksThePromptInItsBlinkingColour) {
  type("61");
  press(kF2);
  play();
  EXPECT_EQ(lastScreenShowing("NON, IL FALLAIT"), golden("buse-given-up.txt"));
  EXPECT_EQ(dump(), golden("name-entry.txt"));
}

// 15 on list 3 by ANNE, then 12: the second game does not qualify and row 22 shows it.
TEST_F(ScreensTest, ChampionsScreenWithoutQualification) {
  type("3");
  type("1boa1cobra1serpent1najo");
  type("anne");
  press(kEnter);
  press(kEnter);
  type("3");
  type("1boa1cobra3serpent3naja1aspik");
  play();
  EXPECT_EQ(dump(), golden("champions-not-qualified.txt"));
  EXPECT_EQ(game.state().score, 12);
  EXPECT_EQ(game.champions().entry(3), (ChampionEntry{"ANNE", 15}));
}

}  // namespace
}  // namespace zz
