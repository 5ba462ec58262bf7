/*
 * Checks line entry from the keyboard, console.readLine(), by queuing key strokes on a headless
 * host before the call. The cursor is then placed where the line is to start, and the outcome is
 * judged by the returned text, the echoed cells, the cursor and the tones and screens the host
 * recorded. Tests on the fixture's console may read several lines in a row, so tones add up there.
 * The table-driven tests build a new host and console for each case, so nothing carries over from
 * one case to the next.
 */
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

// The cast makes a char that is negative, where char is signed, a code from 128 to 255.
KeyStroke key(char c) {
  return characterKey(static_cast<std::uint8_t>(c));
}

class LineEntryTest : public ConsoleTest {
 protected:
  void SetUp() override {
    console.setFunctionKeyText(1, "\x90");
    console.setFunctionKeyText(2, "\x8F");
    // The echo test expects this pair as the cell attribute {0, false, 7}: the 15 comes back as 7.
    console.setColor(0, 15);
  }
  // Each call starts again at row 12, column 23 and clears nothing first, so a second line in the
  // same test is echoed over the first. The closing Enter is added here; keys must not hold one of
  // its own, or the reading would end early and leave strokes queued for the next call.
  std::string enter(const std::vector<KeyStroke>& keys) {
    for (KeyStroke k : keys) host.typeWhenWaiting(k);
    host.typeWhenWaiting(kEnter);
    console.locate(12, 23, 0);
    return console.readLine();
  }
  // A refusal sounds 1000 Hz and then 500 Hz, so counting the 1000 Hz tones alone gives one per
  // refusal. The count runs over the whole life of the fixture's host, not over the last line.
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
  // Typing replaces by default. After A, B, Left the cursor is on B, so C gives "AC"; with Ins
  // before the C it gives "ACB"; with Ins before the Left, the Left ends insert mode and C
  // replaces B again. Code 127 deletes the character under the cursor as Del does, whereas
  // Backspace takes the one before it.
  const std::vector<Case> cases = {
      {"replace", {key('A'), key('B'), kLeft, key('C')}, "AC"},
      {"insert", {key('A'), key('B'), kLeft, kIns, key('C')}, "ACB"},
      {"left ends insert", {key('A'), key('B'), kIns, kLeft, key('C')}, "AC"},
      {"empty", {}, ""},
      {"backspace at start", {kBackspace, key('X')}, "X"},
      {"backspace", {key('A'), key('B'), key('C'), kLeft, kBackspace}, "AC"},
      // The cursor goes back with the character it erased: the next letter comes in its place.
      {"backspace then a letter", {key('A'), key('B'), key('C'), kBackspace, key('D')}, "ABD"},
      {"backspace in the line then a letter",
       {key('A'), key('B'), key('C'), kLeft, kBackspace, key('X')},
       "AX"},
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
    // SetUp gave these texts to the fixture's console only, so each fresh one needs them for the
    // F1 and F2 case.
    fresh.setFunctionKeyText(1, "\x90");
    fresh.setFunctionKeyText(2, "\x8F");
    for (KeyStroke k : c.keys) freshHost.typeWhenWaiting(k);
    freshHost.typeWhenWaiting(kEnter);
    fresh.locate(12, 23, 0);
    EXPECT_EQ(fresh.readLine(), c.line) << c.name;
  }
}

TEST_F(LineEntryTest, TheEchoFollowsTheLineAndEnterEndsTheRow) {
  // Two Lefts from the end of PAUL put the cursor on U; the inserted O pushes U and L one cell to
  // the right.
  EXPECT_EQ(enter({key('P'), key('A'), key('U'), key('L'), kLeft, kLeft, kIns, key('O')}), "PAOUL");
  EXPECT_EQ(cells(12, 23, 28), "PAOUL ");
  EXPECT_EQ(attributeAt(12, 23), (CellAttribute{0, false, 7}));
  EXPECT_EQ(cursor(), std::make_pair(13, 1));
  EXPECT_FALSE(console.screen().cursorVisible());
  EXPECT_EQ(beeps(), 0);
}

TEST_F(LineEntryTest, DeletionsBlankTheFreedCell) {
  // Backspace on B erases A and moves BC to columns 23 and 24. Column 25, where C stood, must be
  // blanked or the screen would show "BCC".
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
  // Must be switched on before the line is read, since the screens looked at below are those kept
  // during the reading.
  host.setKeepScreens(true);
  enter({key('A'), kIns, key('B')});
  const auto& screens = host.presentedScreens();
  ASSERT_GE(screens.size(), 3u);
  // Screen 0 is the wait for the first key, and screen 2 the wait after A and Ins: the cursor has
  // moved one column for the A, and Ins has changed only its shape.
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
  // The refused keys stand between A and B, so a key that moved the cursor, erased or typed
  // something would spoil the "AB".
  keys.insert(keys.end(), refused.begin(), refused.end());
  keys.push_back(key('B'));
  EXPECT_EQ(enter(keys), "AB");
  // Two tones for each refused key. This has to be an ASSERT: the loop reads tones in pairs, and
  // an odd count would take i + 1 past the end.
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
  // Left puts the cursor on the last M and Q replaces it, leaving the cursor past the end. The
  // second Left goes back onto Q, where inserting R would need a 256th character and is refused.
  // That is the second beep, the first being left from the line before.
  edit.insert(edit.end(), {kLeft, key('Q'), kLeft, kIns, key('R')});
  EXPECT_EQ(enter(edit), std::string(254, 'M') + "Q");
  EXPECT_EQ(beeps(), 2);
}

TEST_F(LineEntryTest, TheEchoWrapsAtColumn40AndScrollsAtTheBottom) {
  // Columns 35 to 40 take ABCDEF and GHIJ go to the next row, so Esc has to blank cells in two
  // rows. The keys are queued by hand because enter() would move the cursor to row 12.
  console.locate(24, 35, 0);
  for (char c : std::string("ABCDEFGHIJ")) host.typeWhenWaiting(key(c));
  host.typeWhenWaiting(kEsc);
  host.typeWhenWaiting(key('Z'));
  host.typeWhenWaiting(kEnter);
  EXPECT_EQ(console.readLine(), "Z");
  // The sixth character scrolled the screen: the line now starts on row 23.
  EXPECT_EQ(cells(23, 35, 40), "Z     ");
  // The cells that held GHIJ. Enter was pressed on row 23, so it moved down without a further
  // scroll and the rows are still where Esc left them.
  EXPECT_EQ(cells(24, 1, 4), "    ");
}

// The blanks depend on the screen column, not on the place in the line. From column 25, just past
// a multiple of 8, a tab is a full eight blanks.
TEST_F(LineEntryTest, TabTypesBlanksUpToTheNextMultipleOf8) {
  EXPECT_EQ(enter({kTab, key('X')}), "  X");  // columns 23, 24; X in 25
  EXPECT_EQ(enter({key('A'), key('B'), kTab}), "AB" + std::string(8, ' '));  // to column 32
}

// A line started at (row, column) after rows 1 to 24 were labelled ROW01 to ROW24 and row 25
// given 30 "=" signs, so that every scroll shows.
TEST_F(LineEntryTest, TheEchoEndsItsRowsAsPrintingDoesRow25NeverMoving) {
  // Exactly 40 characters, a full row, so that it fills row 24 to its last column and causes a
  // scroll of its own.
  const std::string block = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789KLMN";
  // Fills columns 1 to 30 of row 25, leaving ten columns for the "abcdefghij" that starts at
  // column 31.
  const std::string equals(30, '=');
  struct Case {
    const char* name;
    int row;
    int column;
    std::vector<KeyStroke> keys;
    std::string line;
    int scrolls;                      // rows 1 to 24 - bottom.size() hold the labels moved up
    std::vector<std::string> bottom;  // the last rows, up to row 25
  };
  std::vector<KeyStroke> fromRow25;
  for (char c : "abcdefghij" + block + "vwxyz") fromRow25.push_back(key(c));
  // Two Lefts from the end stop on y, so Backspace erases x and the tail becomes "vwyz".
  fromRow25.insert(fromRow25.end(), {kLeft, kLeft, kBackspace});
  std::vector<KeyStroke> fromRow24;
  for (char c : std::string("ABCDEFGHIJ")) fromRow24.push_back(key(c));
  // Five Lefts from the end stop on F, so Backspace erases E. F to J then move back one cell, and
  // G crosses from the start of one row to the end of the row above.
  fromRow24.insert(fromRow24.end(), {kLeft, kLeft, kLeft, kLeft, kLeft, kBackspace});
  const std::vector<Case> cases = {
      // Column 40 of row 25 scrolls rows 1 to 24 and goes on at row 24, whose column 40
      // scrolls them again; the line break of Enter on row 24 once more.
      {"from row 25",
       25,
       31,
       fromRow25,
       "abcdefghij" + block + "vwyz",
       3,
       {block, "vwyz", "", equals + "abcdefghij"}},
      // The sixth character scrolls; the Backspace rewrites across the row's end, which from
      // row 23 moves down without scrolling; Enter on row 24 scrolls.
      {"from row 24",
       24,
       35,
       fromRow24,
       "ABCDFGHIJ",
       2,
       {"ROW24" + std::string(29, ' ') + "ABCDFG", "HIJ", "", equals}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessHost freshHost;
    Console fresh(freshHost);
    for (int row = 1; row <= 24; ++row) {
      fresh.locate(row, 1, 0);
      // Five characters from column 1 stay clear of column 40, so the labelling itself scrolls
      // nothing.
      fresh.printText("ROW" + std::string(row < 10 ? "0" : "") + std::to_string(row));
    }
    fresh.locate(25, 1, 0);
    fresh.printText(equals);
    for (KeyStroke k : c.keys) freshHost.typeWhenWaiting(k);
    freshHost.typeWhenWaiting(kEnter);
    fresh.locate(c.row, c.column, 0);
    EXPECT_EQ(fresh.readLine(), c.line);
    const auto text = screenText(fresh.screen());
    // With four bottom rows this is 25 - 4 + 1 = 22, so rows 1 to 21 are checked for labels. After
    // three scrolls row 1 shows ROW04 and row 21 shows ROW24.
    const int firstBottom = Screen::kRows - static_cast<int>(c.bottom.size()) + 1;
    for (int row = 1; row < firstBottom; ++row) {
      const int label = row + c.scrolls;
      EXPECT_EQ(text[row - 1].substr(0, 5),
                "ROW" + std::string(label < 10 ? "0" : "") + std::to_string(label))
          << "row " << row;
    }
    for (std::size_t i = 0; i < c.bottom.size(); ++i) {
      std::string expected = c.bottom[i];
      // Padding to the full width makes the comparison cover the rest of the row too, so leftovers
      // of the echo are caught.
      expected.resize(Screen::kColumns, ' ');
      EXPECT_EQ(text[firstBottom - 1 + i], expected) << "row " << firstBottom + i;
    }
    // Even a line begun on row 25 leaves the cursor on row 24.
    EXPECT_EQ(fresh.screen().cursorRow(), 24);
    EXPECT_EQ(fresh.screen().cursorColumn(), 1);
  }
}

// Tab at the end of a long line: the blanks it would type are all typed or, when they would
// make the line longer than 255 characters, none is and the refusal beeps. Overtyping blanks
// lengthen the line only past its end.
TEST_F(LineEntryTest, TabTypesAllItsBlanksOrNoneWithABeep) {
  struct Case {
    const char* name;
    int column;  // where the line starts: with 1, the blanks from index 248 to 255 reach 256
    std::size_t length;
    int lefts;
    bool insert;
    std::string line;
    int beeps;
  };
  const std::string n254(254, 'N');
  const std::string n255(255, 'N');
  // From column 1, 254 characters end with the cursor on column 15: a tab needs columns 15 and 16,
  // which makes 256, and is refused. From column 2 the cursor is on column 16, one blank makes
  // 255, and it is accepted. With 255 characters from column 1 and 15 Lefts, the cursor is at
  // index 240, column 1 of a row, so eight blanks overtype and the length stays 255.
  const std::vector<Case> cases = {
      {"254, two blanks, overtype", 1, 254, 0, false, n254, 1},
      {"254, two blanks, insert", 1, 254, 0, true, n254, 1},
      {"254, one blank, overtype", 2, 254, 0, false, n254 + " ", 0},
      {"254, one blank, insert", 2, 254, 0, true, n254 + " ", 0},
      {"254, overtyping 2 and adding 1", 2, 254, 2, false, std::string(252, 'N') + "   ", 0},
      {"254, inserting 5", 2, 254, 4, true, n254, 1},
      {"255 at the end, overtype", 2, 255, 0, false, n255, 1},
      {"255 at the end, insert", 1, 255, 0, true, n255, 1},
      {"255, overtyping 8 inside", 1, 255, 15, false,
       std::string(240, 'N') + std::string(8, ' ') + std::string(7, 'N'), 0},
      {"255, inserting 8 inside", 1, 255, 15, true, n255, 1},
      {"255, overtyping 3 and adding 1", 1, 255, 3, false, n255, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessHost freshHost;
    Console fresh(freshHost);
    for (std::size_t i = 0; i < c.length; ++i) freshHost.typeWhenWaiting(key('N'));
    for (int i = 0; i < c.lefts; ++i) freshHost.typeWhenWaiting(kLeft);
    // Ins has to come after the Lefts, because a Left ends insert mode.
    if (c.insert) freshHost.typeWhenWaiting(kIns);
    freshHost.typeWhenWaiting(kTab);
    freshHost.typeWhenWaiting(kEnter);
    // Row 5 leaves room for the longest line, which reaches row 11, so no scroll takes part in
    // these cases.
    fresh.locate(5, c.column, 0);
    EXPECT_EQ(fresh.readLine(), c.line);
    int beeps = 0;
    for (const auto& t : freshHost.tones()) beeps += t.tone.frequencyHz == 1000;
    EXPECT_EQ(beeps, c.beeps);
  }
}

TEST_F(LineEntryTest, CtrlCAndCtrlBreakEndTheProgramWithBreak) {
  // The key with code 3 and the host's break signal must both leave readLine by the same
  // FatalStop.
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
      // No Enter is queued, so a normal return means the break was taken for something else.
      ADD_FAILURE() << "readLine returned";
    } catch (const FatalStop& stop) {
      EXPECT_EQ(stop.message(), "*Break*");
      // Writes the message on the row below the unfinished line, which stays on screen, and shows
      // the cursor again.
      fresh.endProgramOnFatalStop(stop.message());
    }
    const auto text = screenText(fresh.screen());
    // The text is indexed from 0 while rows and columns count from 1: this is row 12, column 23.
    EXPECT_EQ(text[11].substr(22, 2), "AB");
    EXPECT_EQ(text[12].substr(0, 7), "*Break*");
    EXPECT_TRUE(fresh.screen().cursorVisible());
  }
}

}  // namespace
}  // namespace zz
