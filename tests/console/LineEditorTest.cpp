#include <gtest/gtest.h>

#include <vector>

#include "ConsoleFixture.h"

namespace zz {
namespace {

const KeyStroke kLeft = extendedKey(scan::kLeft);
const KeyStroke kRight = extendedKey(scan::kRight);
const KeyStroke kIns = extendedKey(scan::kInsert);
const KeyStroke kDel = extendedKey(scan::kDelete);
const KeyStroke kEnd = extendedKey(scan::kEnd);
const KeyStroke kHome = extendedKey(scan::kHome);
const KeyStroke kCtrlEnd = extendedKey(scan::kCtrlEnd);
const KeyStroke kBackspace = characterKey(8);
const KeyStroke kEsc = characterKey(27);
const KeyStroke kTab = characterKey(9);
const KeyStroke kEnter = characterKey(13);

KeyStroke key(char c) {
  return characterKey(static_cast<std::uint8_t>(c));
}

class LineEntryTest : public ConsoleTest {
 protected:
  void SetUp() override {
    console.setFunctionKeyText(1, "\x90");
    console.setFunctionKeyText(2, "\x8F");
    console.setColor(0, 15);
  }
  std::string enter(const std::vector<KeyStroke>& keys) {
    for (KeyStroke k : keys) host.typeWhenWaiting(k);
    host.typeWhenWaiting(kEnter);
    console.locate(12, 23, 0);
    return console.readLine();
  }
  int beeps() const {
    int count = 0;
    for (const auto& t : host.tones()) count += t.tone.frequencyHz == 1000;
    return count;
  }
};

TEST_F(LineEntryTest, EditingKeysShapeTheLine) {
  struct Case {
    const char* name;
    std::vector<KeyStroke> keys;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"replace", {key('A'), key('B'), kLeft, key('C')}, "AC"},
      {"insert", {key('A'), key('B'), kLeft, kIns, key('C')}, "ACB"},
      {"left ends insert", {key('A'), key('B'), kIns, kLeft, key('C')}, "AC"},
      {"empty", {}, ""},
      {"backspace at start", {kBackspace, key('X')}, "X"},
      {"backspace", {key('A'), key('B'), key('C'), kLeft, kBackspace}, "AC"},
      {"del", {key('A'), key('B'), key('C'), kLeft, kLeft, kDel}, "AC"},
      {"del code 127", {key('A'), key('B'), kLeft, characterKey(127)}, "A"},
      {"end", {key('A'), key('B'), kLeft, kLeft, kEnd, key('C')}, "ABC"},
      {"ctrl+end", {key('A'), key('B'), key('C'), kLeft, kLeft, kCtrlEnd}, "A"},
      {"esc", {key('A'), key('B'), kEsc, key('D')}, "D"},
      {"right stops at the end", {key('A'), kLeft, kRight, kRight, key('B')}, "AB"},
      {"control codes", {characterKey(29), key('A'), characterKey(28), key('B')}, "AB"},
      {"F1 and F2 texts", {extendedKey(scan::kF1), extendedKey(scan::kF2)}, "\x90\x8F"},
      {"ctrl+pgdn types code 1", {extendedKey(scan::kCtrlPageDown)}, "\x01"},
      {"blanks, commas, quotes kept", {key(' '), key('"'), key(','), key(' ')}, " \", "},
      {"enter mid-line keeps it all", {key('A'), key('B'), kLeft, kLeft}, "AB"},
      {"lower case with forced caps", {key('A'), key('b')}, "Ab"},
  };
  for (const Case& c : cases) {
    HeadlessHost freshHost;
    Console fresh(freshHost);
    fresh.setFunctionKeyText(1, "\x90");
    fresh.setFunctionKeyText(2, "\x8F");
    for (KeyStroke k : c.keys) freshHost.typeWhenWaiting(k);
    freshHost.typeWhenWaiting(kEnter);
    fresh.locate(12, 23, 0);
    EXPECT_EQ(fresh.readLine(), c.line) << c.name;
  }
}

TEST_F(LineEntryTest, TheEchoFollowsTheLineAndEnterEndsTheRow) {
  EXPECT_EQ(enter({key('P'), key('A'), key('U'), key('L'), kLeft, kLeft, kIns, key('O')}), "PAOUL");
  EXPECT_EQ(cells(12, 23, 28), "PAOUL ");
  EXPECT_EQ(attributeAt(12, 23), (CellAttribute{0, false, 7}));
  EXPECT_EQ(cursor(), std::make_pair(13, 1));
  EXPECT_FALSE(console.screen().cursorVisible());
  EXPECT_EQ(beeps(), 0);
}

TEST_F(LineEntryTest, DeletionsBlankTheFreedCell) {
  EXPECT_EQ(enter({key('A'), key('B'), key('C'), kLeft, kLeft, kBackspace}), "BC");
  EXPECT_EQ(cells(12, 23, 25), "BC ");
  EXPECT_EQ(enter({key('X'), key('Y'), kEsc}), "");
  EXPECT_EQ(cells(12, 23, 24), "  ");
}

TEST_F(LineEntryTest, InsertModeLastsUntilAMovingKeyAndStartsOffNextTime) {
  EXPECT_EQ(enter({key('A'), kLeft, kIns}), "A");  // Enter switched it off
  EXPECT_EQ(enter({key('A'), key('B'), kLeft, key('C')}), "AC");
}

TEST_F(LineEntryTest, TheCursorShowsWhileWaitingAsAnUnderlineOrAHalfBlock) {
  host.setKeepScreens(true);
  enter({key('A'), kIns, key('B')});
  const auto& screens = host.presentedScreens();
  ASSERT_GE(screens.size(), 3u);
  EXPECT_TRUE(screens[0].cursorVisible());
  EXPECT_EQ(screens[0].cursorShape(), CursorShape::Underline);
  EXPECT_EQ(screens[0].cursorColumn(), 23);
  EXPECT_EQ(screens[2].cursorShape(), CursorShape::LowerHalf);
  EXPECT_EQ(screens[2].cursorColumn(), 24);
}

TEST_F(LineEntryTest, RefusedKeysBeep1000Then500HzAndChangeNothing) {
  const std::vector<KeyStroke> refused = {kHome,
                                          extendedKey(scan::kUp),
                                          extendedKey(scan::kDown),
                                          extendedKey(scan::kCtrlLeft),
                                          extendedKey(scan::kCtrlRight),
                                          extendedKey(scan::kCtrlHome),
                                          extendedKey(61),
                                          characterKey(2),
                                          characterKey(6),
                                          characterKey(7),
                                          characterKey(10),
                                          characterKey(11),
                                          characterKey(12),
                                          characterKey(30),
                                          characterKey(31)};
  std::vector<KeyStroke> keys = {key('A')};
  keys.insert(keys.end(), refused.begin(), refused.end());
  keys.push_back(key('B'));
  EXPECT_EQ(enter(keys), "AB");
  ASSERT_EQ(host.tones().size(), 2 * refused.size());
  for (std::size_t i = 0; i < host.tones().size(); i += 2) {
    EXPECT_EQ(host.tones()[i].tone.frequencyHz, 1000);
    EXPECT_EQ(host.tones()[i].tone.lengthUnits, 32);
    EXPECT_EQ(host.tones()[i + 1].tone.frequencyHz, 500);
    EXPECT_EQ(host.tones()[i + 1].tone.lengthUnits, 32);
  }
}

TEST_F(LineEntryTest, TheLineHoldsAtMost255Characters) {
  std::vector<KeyStroke> keys(256, key('N'));
  const std::string line = enter(keys);
  EXPECT_EQ(line, std::string(255, 'N'));
  EXPECT_EQ(beeps(), 1);
  // Replacing inside a full line is still allowed; inserting is not.
  std::vector<KeyStroke> edit(255, key('M'));
  edit.insert(edit.end(), {kLeft, key('Q'), kLeft, kIns, key('R')});
  EXPECT_EQ(enter(edit), std::string(254, 'M') + "Q");
  EXPECT_EQ(beeps(), 2);
}

TEST_F(LineEntryTest, TheEchoWrapsAtColumn40AndScrollsAtTheBottom) {
  console.locate(24, 35, 0);
  for (char c : std::string("ABCDEFGHIJ")) host.typeWhenWaiting(key(c));
  host.typeWhenWaiting(kEsc);
  host.typeWhenWaiting(key('Z'));
  host.typeWhenWaiting(kEnter);
  EXPECT_EQ(console.readLine(), "Z");
  // The sixth character scrolled the screen: the line now starts on row 23.
  EXPECT_EQ(cells(23, 35, 40), "Z     ");
  EXPECT_EQ(cells(24, 1, 4), "    ");
}

TEST_F(LineEntryTest, TabTypesBlanksUpToTheNextMultipleOf8) {
  EXPECT_EQ(enter({kTab, key('X')}), "  X");  // columns 23, 24; X in 25
  EXPECT_EQ(enter({key('A'), key('B'), kTab}), "AB" + std::string(8, ' '));  // to column 32
}

TEST_F(LineEntryTest, CtrlCAndCtrlBreakEndTheProgramWithBreak) {
  for (bool viaBreak : {false, true}) {
    HeadlessHost freshHost;
    Console fresh(freshHost);
    freshHost.typeWhenWaiting("AB");
    if (viaBreak) {
      freshHost.breakWhenWaiting();
    } else {
      freshHost.typeWhenWaiting(characterKey(3));
    }
    fresh.locate(12, 23, 0);
    try {
      fresh.readLine();
      ADD_FAILURE() << "readLine returned";
    } catch (const FatalStop& stop) {
      EXPECT_EQ(stop.message(), "*Break*");
      fresh.endProgramOnFatalStop(stop.message());
    }
    const auto text = screenText(fresh.screen());
    EXPECT_EQ(text[11].substr(22, 2), "AB");
    EXPECT_EQ(text[12].substr(0, 7), "*Break*");
    EXPECT_TRUE(fresh.screen().cursorVisible());
  }
}

}  // namespace
}  // namespace zz
