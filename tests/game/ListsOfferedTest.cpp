// Lists offered while the program waits for the player take effect at once: whatever the
// screen, the program starts again on them and shows their menu without another key.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "GameFixture.h"
#include "data/WordFile.h"
#include "game/Program.h"

namespace zz {
namespace {

bool shows(const Screen& screen, std::string_view text) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (rowText(screen, row).find(text) != std::string::npos) return true;
  }
  return false;
}

// Offers `lists` the first time the program waits for a key with the script typed out and
// `moment` on the screen, as a window does when a file is dropped on it.
class OfferingHost : public HeadlessHost {
 public:
  OfferingHost(GameDataSlot& slot, std::string_view moment, GameData lists)
      : slot_(slot), moment_(moment), lists_(std::move(lists)) {}

  bool offered() const { return offered_; }

  void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) override {
    if (wakeOnKey && !offered_ && scriptDone() && shows(lastPresented(), moment_)) {
      offered_ = true;
      slot_.offer(std::move(lists_));
      reportAtNextWait(PlatformEvent::listsOffered());
    }
    HeadlessHost::wait(deadline, wakeOnKey, input);
  }

 private:
  GameDataSlot& slot_;
  std::string_view moment_;
  GameData lists_;
  bool offered_ = false;
};

// The menu of one list: its label under 1, no row for 2 to 8.
constexpr std::string_view kFruitsMenu =
    "          Z I B O - Z A B O\n"
    "\n"
    "\n"
    "          0 = retour au dos\n"
    "          1 = les fruits\n"
    "\n\n\n\n\n\n\n"
    "          9 = règles du jeu\n"
    "\n"
    "\n"
    "         VOTRE CHOIX (0 à 9)\n";

TEST(ListsOfferedTest, TheNewListsMenuShowsAtOnceFromAnyScreen) {
  struct Case {
    const char* name;
    std::string_view keys;  // typed before the offer
    std::string_view moment;
  };
  for (const Case& c : {
           Case{"the menu", "", "VOTRE CHOIX"},
           Case{"the help level", "1", "(1 A 3)"},
           Case{"the answer, half typed", "11lun", "LUN"},
           Case{"the name entry, half typed", "11lundian", "VOTRE NOM"},
       }) {
    SCOPED_TRACE(c.name);
    GameDataSlot slot(listsOf("# les jours\nlundi\n# les mois\njanvier\n"));
    OfferingHost host(slot, c.moment, listsOf("# les fruits\npomme\n"));
    host.typeWhenWaiting(c.keys);
    EXPECT_THROW(runZiboZabo(host, slot), HeadlessHost::ScriptEnded);

    ASSERT_TRUE(host.offered());
    EXPECT_EQ(trimmedScreenText(host.lastPresented(), GlyphSet::Unicode), kFruitsMenu);
    EXPECT_EQ(slot.current().categories.front().label, "les fruits");
  }
}

// The tone sounding when the offer comes stops with the day it belonged to.
TEST(ListsOfferedTest, TheToneSoundingStopsWithTheOldDay) {
  GameDataSlot slot(listsOf("# les jours\nlundi\n"));
  OfferingHost host(slot, "(1 A 3)", listsOf("# les fruits\npomme\n"));
  host.typeWhenWaiting("1");
  EXPECT_THROW(runZiboZabo(host, slot), HeadlessHost::ScriptEnded);
  ASSERT_TRUE(host.offered());
  ASSERT_FALSE(host.tones().empty());
  const HeadlessHost::ToneRecord& last = host.tones().back();
  EXPECT_NE(last.stoppedAt, kNever);
}

}  // namespace
}  // namespace zz
