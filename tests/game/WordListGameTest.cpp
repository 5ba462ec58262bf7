// Games on a teacher's own lists, read from the text of a word file: the menu offers their
// categories alone, and every screen shows them whole up to the bounds the file may reach.
#include <functional>
#include <memory>

#include "GameFixture.h"
#include "data/WordFile.h"
#include "game/Program.h"

namespace zz {
namespace {

// The game of GameFixture.h over a file's lists in place of the built-in ones.
class WordListGameTest : public GameTest {
 protected:
  void load(std::string_view text) {
    lists_ = listsOf(text);
    stream_ = std::make_unique<DataStream>(lists_.block);
    ownGame_ = std::make_unique<Game>(console, *stream_, lists_.categories);
  }
  void play() { EXPECT_THROW(ownGame_->runProgram(), HeadlessHost::ScriptEnded); }
  const Game& played() const { return *ownGame_; }

  // The foreground and background codes of columns `first` to `last` of `row`, as the golden
  // files write them.
  std::string coloursAt(int mark, int row, int first, int last) const {
    return screenAttributes(host.keyWaitScreens.at(mark))[row - 1].substr(2 * (first - 1),
                                                                          2 * (last - first + 1));
  }

 private:
  GameData lists_;
  std::unique_ptr<DataStream> stream_;
  std::unique_ptr<Game> ownGame_;
};

constexpr std::string_view kDays =
    "# les jours\n"
    "lundi\n"
    "mardi\n"
    "# les mois\n"
    "janvier\n";

TEST_F(WordListGameTest, ASmallListFromTheMenuToTheChampions) {
  load(kDays);
  const int menu = mark();
  type("38");  // categories the file does not have: nothing happens
  const int chosen = mark();
  type("1");
  const int firstWord = mark();
  type("1");
  type("lundi");
  const int secondWord = mark();
  type("2");
  type("mardi");
  type("zoe");
  press(kEnter);
  const int champions = mark();
  press(kEnter);
  const int menuAgain = mark();
  play();

  EXPECT_EQ(dumpAt(menu), golden("menu-two-lists.txt"));
  EXPECT_EQ(dumpAt(chosen), golden("menu-two-lists.txt"));
  EXPECT_EQ(host.keyWaits.at(chosen).tonesBefore, 0u);

  // The label centred over the band: 14 - 9/2 rounds to column 10.
  EXPECT_EQ(cellsAt(firstWord, 2, 1, 26), "│════════les jours═══════│");
  EXPECT_EQ(cellsAt(firstWord, 5, 15, 18), "DLN ");
  EXPECT_EQ(cellsAt(firstWord, 7, 15, 17), "IU ");
  EXPECT_EQ(cellsAt(secondWord, 5, 15, 18), "DMR ");
  EXPECT_EQ(cellsAt(secondWord, 7, 15, 17), "AI ");
  EXPECT_EQ(cellsAt(secondWord, 17, 19, 23), "    5");
  EXPECT_EQ(cellsAt(secondWord, 19, 21, 23), "  1");

  // Both words found: 5 and 3 points, the list's end, the name, the table of the file's two
  // categories in their colours; the other rows stay blank.
  EXPECT_EQ(played().state().score, 8);
  EXPECT_EQ(played().state().wordsFound, 2);
  EXPECT_EQ(cellsAt(champions, 4, 1, 38), tableRow(1, "les jours", "ZOE", 8));
  EXPECT_EQ(coloursAt(champions, 4, 1, 3), "101010");
  EXPECT_EQ(cellsAt(champions, 6, 1, 38), tableRow(2, "les mois", "PLOVIK/ZED", 0));
  EXPECT_EQ(coloursAt(champions, 6, 1, 3), "202020");
  for (int row = 8; row <= 18; row += 2) {
    EXPECT_EQ(cellsAt(champions, row, 1, 40), std::string(40, ' ')) << row;
  }
  EXPECT_EQ(cellsAt(champions, 20, 5, 36), "Tapez RETURN pour retour au menu");
  EXPECT_EQ(dumpAt(menuAgain), golden("menu-two-lists.txt"));
}

// A label of 17 characters and words of 22, with 11 consonants and 11 vowels: the most a
// file may hold, and the frame, the band and the table stay whole.
TEST_F(WordListGameTest, TheBoundsFitEveryScreen) {
  load(
      "# mots de la classe\n"
      "bcdfghjklmnaeiouyaeiou\n"
      "babab ababa babab abab\n");
  const int menu = mark();
  type("1");
  const int firstWord = mark();
  type("3");
  const int typing = mark();
  type("bcdfghjklmnaeiouyaeiou");
  const int secondWord = mark();
  type("1");
  type("babab ababa babab abaa");
  type("x");
  press(kEnter);
  const int champions = mark();
  play();

  EXPECT_EQ(cellsAt(menu, 9, 10, 31), " 1 = mots de la classe");
  EXPECT_EQ(cellsAt(firstWord, 2, 1, 26), "│════mots de la classe═══│");
  EXPECT_EQ(cellsAt(firstWord, 5, 14, 26), " BCDFGHJKLMN│");
  EXPECT_EQ(cellsAt(firstWord, 7, 14, 26), " AAEEIIOOUUY│");
  EXPECT_EQ(cellsAt(typing, 10, 1, 26), "│  DEBUT = B    FIN = U  │");

  // The found word's rows are blanked whole: nothing of it is left beside the next word's.
  EXPECT_EQ(cellsAt(secondWord, 5, 14, 26), " BBBBBBBBBB │");
  EXPECT_EQ(cellsAt(secondWord, 7, 14, 26), " AAAAAAAAA  │");
  EXPECT_EQ(cellsAt(secondWord, 14, 1, 26), "│                        │");

  // The miss: the expected word centred from column 3 and the answer from column 3, both
  // ending in column 24.
  const std::string missed = lastScreenShowing("NON, IL FALLAIT TROUVER:");
  ASSERT_NE(missed, "");
  EXPECT_NE(missed.find("12 │ BABAB ABABA BABAB ABAB │"), std::string::npos) << missed;
  EXPECT_NE(missed.find("14 │ BABAB ABABA BABAB ABAA │"), std::string::npos) << missed;

  EXPECT_EQ(cellsAt(champions, 4, 1, 38), tableRow(1, "mots de la classe", "X", 1));
}

// A host that offers other lists once the champions table is up, as a window does when a file
// is dropped on it.
class OfferingHost : public HeadlessHost {
 public:
  std::function<void()> onChampions;

  void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) override {
    if (wakeOnKey && onChampions &&
        rowText(lastPresented(), 20, {5, 36}) == "Tapez RETURN pour retour au menu") {
      std::exchange(onChampions, nullptr)();
    }
    HeadlessHost::wait(deadline, wakeOnKey, input);
  }
};

// Lists offered while the program runs start a new day: the menu shows them, and the champions
// table starts afresh.
TEST(WordListProgramTest, StartsAgainOnListsOfferedAtTheMenu) {
  GameDataSlot lists(listsOf("# les jours\nlundi\n"));
  OfferingHost host;
  host.setKeepScreens(true);
  host.onChampions = [&lists, &host] {
    lists.offer(listsOf("# les mois\njanvier\n"));
    host.reportAtNextWait(PlatformEvent::listsOffered());
  };
  host.typeWhenWaiting("11lundi");  // 5 points on the days
  host.typeWhenWaiting("ana");
  host.typeWhenWaiting(kEnter);
  host.typeWhenWaiting(kEnter);
  // 0 points on the months: a new day's entry of 0 takes it.
  host.typeWhenWaiting("11");
  host.typeWhenWaiting(kF2);
  host.typeWhenWaiting("bob");
  host.typeWhenWaiting(kEnter);
  EXPECT_THROW(runZiboZabo(host, lists), HeadlessHost::ScriptEnded);

  EXPECT_EQ(rowText(host.lastPresented(), 4, {1, 38}), tableRow(1, "les mois", "BOB", 0));
  bool monthsOnTheMenu = false;
  for (const Screen& screen : host.presentedScreens()) {
    monthsOnTheMenu = monthsOnTheMenu || rowText(screen, 9, {10, 22}) == " 1 = les mois";
  }
  EXPECT_TRUE(monthsOnTheMenu);
}

}  // namespace
}  // namespace zz
