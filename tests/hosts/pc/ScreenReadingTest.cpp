#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/Program.h"
#include "hosts/pc/PcHost.h"
#include "hosts/pc/ScreenReading.h"

namespace zz {
namespace {

struct ScriptEnded {};

// A key typed at one of the game's waits for a key, once that wait has seen `blinkPhases`
// blink phases go by.
struct ScriptedKey {
  KeyStroke key{};
  int blinkPhases = 0;
};

struct Reading {
  std::string text;
  std::string announcement;
};

// What a game played under the reader left: every settled screen that changed, as read.
struct ReadingLog {
  std::deque<ScriptedKey> script;
  std::vector<Reading> readings;
  int blinkPhasesShown = 0;
};

// The kit's host loop over a platform on a virtual clock: the tones' waits end at once, each
// wait for a key takes the script's next key, and the run ends at the first wait for a key the
// script has none for. As the page does, it reads every screen that settles.
class ReadingPlatform : public Platform {
 public:
  explicit ReadingPlatform(ReadingLog& log) : log_(log) {}

  Nanos now() override { return now_; }
  void waitingForKeyOnly() override { keyWanted_ = true; }
  void waitForEvents(Nanos wake, std::vector<PlatformEvent>& events) override {
    if (keyWanted_) {
      if (log_.script.empty()) throw ScriptEnded{};
      ScriptedKey& next = log_.script.front();
      if (next.blinkPhases == 0) {
        events.push_back(PlatformEvent::typed(next.key));
        log_.script.pop_front();
        keyWanted_ = false;
        return;
      }
      --next.blinkPhases;
    }
    now_ = std::max(now_, wake);
  }
  void screenSettled(const ShownScreen& shown) override {
    if (reading_.settle(shown)) log_.readings.push_back({reading_.text(), reading_.announcement()});
  }
  void show(const ShownScreen& shown, bool blinkShown) override {
    if (shown.blinks() && blinkShown != lastPhase_) ++log_.blinkPhasesShown;
    lastPhase_ = blinkShown;
  }
  bool drawsCursor() const override { return true; }
  void showStatus(const StatusNote& /*note*/, Nanos /*now*/) override {}
  void end(ProgramEnd /*how*/, std::string_view /*message*/, const Screen& /*last*/) override {}

 private:
  ReadingLog& log_;
  ScreenReading reading_;
  Nanos now_ = 0;
  bool keyWanted_ = false;
  bool lastPhase_ = true;
};

constexpr KeyStroke kF1 = extendedKey(scan::kF1);
constexpr KeyStroke kF2 = extendedKey(scan::kF2);
constexpr KeyStroke kEnter = characterKey(13);

// The whole game on the built-in lists, from the menu, one key at each wait for a key.
class ScreenReadingTest : public ::testing::Test {
 protected:
  // Caps Lock is forced on: letters typed without Shift ("bus") come as capitals.
  void type(std::string_view characters) {
    for (char c : characters) press(characterKey(static_cast<std::uint8_t>(c)));
  }
  void press(KeyStroke key, int blinkPhases = 0) { log_.script.push_back({key, blinkPhases}); }

  void play() {
    PcHost host(std::make_unique<ReadingPlatform>(log_), {});
    host.start();
    EXPECT_THROW(runZiboZabo(host), ScriptEnded);
  }
  std::vector<std::string> announcements() const {
    std::vector<std::string> said;
    for (const Reading& reading : log_.readings) said.push_back(reading.announcement);
    return said;
  }
  // The announcements from the `first`-th on.
  std::vector<std::string> announcementsFrom(std::size_t first) const {
    const std::vector<std::string> said = announcements();
    return {said.begin() + static_cast<std::ptrdiff_t>(std::min(first, said.size())), said.end()};
  }

  ReadingLog log_;
};

const std::string kMenu =
    "Z I B O - Z A B O\n"
    "0 = retour au dos\n"
    "1 = les arbres\n"
    "2 = les rongeurs\n"
    "3 = les reptiles\n"
    "4 = les mollusques\n"
    "5 = les insectes\n"
    "6 = les rapaces\n"
    "7 = les ruminants\n"
    "8 = les crustacés\n"
    "9 = règles du jeu\n"
    "VOTRE CHOIX (0 à 9)";

// The board of "les rapaces" at BUSE's help level, every piece new: the left panel, then the
// right one.
const std::string kBuseBoard =
    "les rapaces\n"
    "CONSONNES: B, S\n"
    "VOYELLES : E, U\n"
    "SCORE 0\n"
    "MOTS TROUVES 0\n"
    "Retrouve les mots cachés\n"
    "NIVEAU\n"
    "1. SANS AIDE\n"
    "2. AIDE MINI\n"
    "3. AIDE MAXI\n"
    "QUEL NIVEAU\n"
    "VOULEZ-VOUS\n"
    "(1 A 3)\n"
    "VOUS JOUEZ\n"
    "POUR Pt.\n"
    "F1 = Corriger\n"
    "ma solution\n"
    "F2 = Abandon\n"
    "ZIBO ZABO";

TEST_F(ScreenReadingTest, TheMenuIsReadWholeRowByRow) {
  play();
  ASSERT_EQ(log_.readings.size(), 1u);
  EXPECT_EQ(log_.readings[0].text, kMenu);
  EXPECT_EQ(log_.readings[0].announcement, kMenu);
}

TEST_F(ScreenReadingTest, AWordFoundTellsTheBoardTheHelpEachLetterAndTheNextWordsChanges) {
  type("62buse");
  play();
  EXPECT_EQ(announcementsFrom(1),
            (std::vector<std::string>{
                // The menu's choice, heard while its sweep plays.
                "6",
                kBuseBoard,
                // Help 2: the first letter, the prompt, the level typed and its points.
                "DEBUT = B\nTAPEZ VOTRE SOLUTION\n2\nPOUR 3 Pt.",
                "B",
                "U",
                "S",
                // The last letter, heard while the word's tune plays.
                "E",
                // HIBOU: only what changed on the board, panel by panel.
                "CONSONNES: B, H\nVOYELLES : I, O, U\nSCORE 3\nMOTS TROUVES 1\n(1 A 3)\nPOUR Pt.",
            }));
  // The text copy once the answer is typed: the left panel, the typed answer on its own line,
  // then the right panel.
  EXPECT_EQ(log_.readings.at(6).text,
            "les rapaces\n"
            "CONSONNES: BS\n"
            "VOYELLES : EU\n"
            "DEBUT = B\n"
            "TAPEZ VOTRE SOLUTION\n"
            "BUS\n"
            "SCORE 0\n"
            "MOTS TROUVES 0\n"
            "Retrouve les mots cachés\n"
            "NIVEAU\n"
            "1. SANS AIDE\n"
            "2. AIDE MINI\n"
            "3. AIDE MAXI\n"
            "QUEL NIVEAU\n"
            "VOULEZ-VOUS\n"
            "(1 A 3) 2\n"
            "VOUS JOUEZ\n"
            "POUR 3 Pt.\n"
            "F1 = Corriger\n"
            "ma solution\n"
            "F2 = Abandon\n"
            "ZIBO ZABO");
}

TEST_F(ScreenReadingTest, AMissedWordIsSaidThenSpelledAndTheChampionsTableIsRead) {
  type("62bu");
  press(kF1);  // erases the U: what is left is spelled
  type("ues");
  type("lea");
  press(kEnter);
  play();
  EXPECT_EQ(announcementsFrom(4),
            (std::vector<std::string>{
                "B",
                "U",
                "B",
                "U",
                "E",
                "NON, IL FALLAIT TROUVER: BUSE\nB, U, S, E\nS",
                "VEUILLEZ ENTRER VOTRE NOM, SVP\n10 LETTRES MAXI:",
                "L",
                "E",
                "A",
                // The title's letters come in one column a tone: read once it is whole.
                "CHAMPIONS DE LA JOURNEE\n"
                "1 les arbres PLOVIK/ZED 0\n"
                "2 les rongeurs PLOVIK/ZED 0\n"
                "3 les reptiles PLOVIK/ZED 0\n"
                "4 les mollusques PLOVIK/ZED 0\n"
                "5 les insectes PLOVIK/ZED 0\n"
                "6 les rapaces LEA 0\n"
                "7 les ruminants PLOVIK/ZED 0\n"
                "8 les crustacés PLOVIK/ZED 0\n"
                "Tapez RETURN pour retour au menu",
            }));
}

TEST_F(ScreenReadingTest, AWordGivenUpIsSaidThenSpelled) {
  type("61");
  press(kF2);
  play();
  EXPECT_EQ(announcementsFrom(3), (std::vector<std::string>{
                                      "TAPEZ VOTRE SOLUTION\n1\nPOUR 5 Pt.",
                                      "NON, IL FALLAIT TROUVER: BUSE\nB, U, S, E",
                                      "VEUILLEZ ENTRER VOTRE NOM, SVP\n10 LETTRES MAXI:",
                                  }));
}

TEST_F(ScreenReadingTest, HelpLevelThreeSpellsTheFirstAndLastLettersAloneNotTheLabelBetween) {
  type("63");
  play();
  EXPECT_EQ(announcementsFrom(3),
            (std::vector<std::string>{"DEBUT = B, FIN = E\nTAPEZ VOTRE SOLUTION\n3\nPOUR 1 Pt."}));
  EXPECT_NE(log_.readings.back().text.find("\nDEBUT = B FIN = E\n"), std::string::npos);
}

TEST_F(ScreenReadingTest, BlinkPhasesAtABlinkingPromptReadNothing) {
  type("6");
  // The help level's prompt and then the answer's both blink.
  press(characterKey('2'), 4);
  press(characterKey('b'), 4);
  play();
  EXPECT_GE(log_.blinkPhasesShown, 8);
  EXPECT_EQ(announcementsFrom(3),
            (std::vector<std::string>{"DEBUT = B\nTAPEZ VOTRE SOLUTION\n2\nPOUR 3 Pt.", "B"}));
}

TEST(ScreenReadingBlinkTest, ABlinkingCellReadsTheSameInBothPhases) {
  Screen screen;
  screen.put(12, 4, Cell{'T', {5, true, 0}});
  ShownScreen shown;
  shown.update(screen, false);
  ScreenReading reading;
  ASSERT_TRUE(reading.settle(shown));
  EXPECT_EQ(reading.text(), "T");
  EXPECT_EQ(reading.announcement(), "T");
  shown.update(screen, true);
  EXPECT_FALSE(reading.settle(shown));
  EXPECT_EQ(reading.announcement(), "T");
}

}  // namespace
}  // namespace zz
