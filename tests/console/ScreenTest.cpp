/*
 * Drives the text console through its drawing calls and compares the resulting cells, colours and
 * cursor with the expected ones on a grid of 25 rows by 40 columns, both counted from 1. Most
 * tests place the cursor with locate, print, then read the grid back through the fixture's
 * helpers, where cells takes a row with its first and last column, both included. Colour and
 * cursor position carry over from one call to the next, so the order of calls within a test
 * matters. The last two tests end the program and also look at what the host received.
 */
#include <gtest/gtest.h>

#include "ConsoleFixture.h"

namespace zz {
namespace {

using TextScreenTest = ConsoleTest;

TEST_F(TextScreenTest, SetTextModeClearsInGreyOnBlackWithTheCursorHome) {
  // Colour, cursor and text are all moved off their defaults first, so that each expectation below
  // fails if setTextMode forgets to reset that part.
  console.setColor(12, 6);
  console.locate(5, 10, 0);
  console.printText("ABC");
  console.setTextMode();
  EXPECT_EQ(rowText(5), std::string(40, ' '));
  EXPECT_EQ(attributeAt(25, 40), (CellAttribute{7, false, 0}));
  EXPECT_EQ(cursor(), std::make_pair(1, 1));
  // Cleared cells in grey do not prove that the pen was reset too, so one more character is
  // printed and its own attribute checked.
  console.printText("X");
  EXPECT_EQ(attributeAt(1, 1), (CellAttribute{7, false, 0}));
}

TEST_F(TextScreenTest, ColourValuesMapToCellAttributes) {
  struct Case {
    int foreground;
    int background;
    CellAttribute expected;
  };
  // A foreground of 16 or more sets the flag and leaves the colour 16 lower: 19 gives colour 3
  // with the flag on. The background keeps its low three bits, so 15 becomes 7 and 8 becomes 0.
  const Case cases[] = {
      {3, 0, {3, false, 0}}, {12, 6, {12, false, 6}}, {19, 0, {3, true, 0}},  {21, 0, {5, true, 0}},
      {23, 0, {7, true, 0}}, {0, 15, {0, false, 7}},  {31, 8, {15, true, 0}},
  };
  for (const Case& c : cases) {
    console.setColor(c.foreground, c.background);
    console.locate(1, 1, 0);
    console.printText("x");
    EXPECT_EQ(attributeAt(1, 1), c.expected) << c.foreground << " on " << c.background;
  }
}

TEST_F(TextScreenTest, SetColorWithOneArgumentKeepsTheBackground) {
  console.setColor(3, 0);
  console.setColor(23);
  console.locate(2, 2, 0);
  console.printText("A");
  EXPECT_EQ(attributeAt(2, 2), (CellAttribute{7, true, 0}));
  // A background other than 0 is needed here: with 0, a call that reset the background instead of
  // keeping it would pass as well. The B lands in column 3 because printing the A moved the cursor
  // on by one.
  console.setColor(1, 4);
  console.setColor(14);
  console.printText("B");
  EXPECT_EQ(attributeAt(2, 3), (CellAttribute{14, false, 4}));
}

TEST_F(TextScreenTest, OutOfRangeArgumentsAreIllegalFunctionCalls) {
  // Row 25 is accepted, and this call leaves the cursor at (25, 1). The final check relies on that
  // position, so a successful locate added further down would break it.
  EXPECT_EQ(stopMessage([&] { console.locate(25, 1, 0); }), "");
  EXPECT_EQ(stopMessage([&] { console.locate(26, 1, 0); }), "Illegal function call");
  EXPECT_EQ(stopMessage([&] { console.locate(1, 41, 0); }), "Illegal function call");
  EXPECT_EQ(stopMessage([&] { console.locate(0, 1, 0); }), "Illegal function call");
  EXPECT_EQ(stopMessage([&] { console.setColor(32); }), "Illegal function call");
  EXPECT_EQ(stopMessage([&] { console.setColor(3, 16); }), "Illegal function call");
  EXPECT_EQ(stopMessage([&] { console.setColor(-1, 0); }), "Illegal function call");
  EXPECT_EQ(stopMessage([&] { repeatChar(2, 256); }), "Illegal function call");
  EXPECT_EQ(stopMessage([&] { console.printFormatted("#x#", 1); }), "Illegal function call");
  // A refused call changes nothing.
  EXPECT_EQ(cursor(), std::make_pair(25, 1));
}

// The sign takes one cell, blank for zero and above or a minus below, and a blank follows the
// digits. From column 10 the number 3 fills columns 10 to 12 and leaves the cursor in 13.
TEST_F(TextScreenTest, PrintNumberWritesSignDigitsAndATrailingBlank) {
  console.locate(8, 10, 0);
  console.printNumber(3);
  EXPECT_EQ(cursor(), std::make_pair(8, 13));
  struct Case {
    int number;
    const char* cells;
  };
  for (const Case& c : {Case{0, " 0 "}, Case{5, " 5 "}, Case{120, " 120 "}, Case{-7, "-7 "}}) {
    console.locate(1, 1, 0);
    console.printNumber(c.number);
    const std::string expected = c.cells;
    EXPECT_EQ(cells(1, 1, static_cast<int>(expected.size())), expected);
    EXPECT_EQ(cursor().second, static_cast<int>(expected.size()) + 1);
  }
}

// The count of # signs is the field width, and a minus sign uses one of its cells. A number too
// wide is printed whole behind a % sign: 1234 in three cells becomes %1234, which takes five.
TEST_F(TextScreenTest, PrintFormattedRightAlignsAndMarksOverflow) {
  struct Case {
    const char* picture;
    int number;
    const char* cells;
  };
  const Case cases[] = {
      {"#####", 0, "    0"},  {"###", 7, "  7"},     {"####", 120, " 120"},
      {"###", 1234, "%1234"}, {"####", 515, " 515"}, {"###", -5, " -5"},
  };
  for (const Case& c : cases) {
    console.locate(3, 36, 0);  // not subject to the fit rule: the field may end in column 40
    console.printFormatted(c.picture, c.number);
    const std::string expected = c.cells;
    // The field starts in column 36, so its last column is 35 plus its length: five cells end in
    // column 40.
    EXPECT_EQ(cells(3, 36, 35 + static_cast<int>(expected.size())), expected) << c.number;
  }
}

TEST_F(TextScreenTest, WritingInColumn40MovesToTheNextRow) {
  console.locate(2, 40, 0);
  console.printText("X");
  EXPECT_EQ(cursor(), std::make_pair(3, 1));
  console.locate(21, 1, 0);
  // Forty characters fill row 21 and already move the cursor to row 22; the line end then moves it
  // once more, to row 23. A full-width line therefore leaves an empty row beneath it.
  console.printLine(repeatChar(40, 196));
  EXPECT_EQ(cursor(), std::make_pair(23, 1));
}

// Text that does not fit in the rest of its row moves down as a whole and leaves the cells it
// skipped untouched. Text starting in column 1 is split instead: 45 characters put 40 on row 8 and
// 5 on row 9. Numbers follow the same rule, with their sign cell and trailing blank counted in.
TEST_F(TextScreenTest, TheFitRuleStartsALongTextOnTheNextRow) {
  console.locate(4, 35, 0);
  console.printText("ABCDEFGH");  // 8 cells, 6 left
  EXPECT_EQ(cells(4, 35, 40), "      ");
  EXPECT_EQ(cells(5, 1, 8), "ABCDEFGH");
  console.locate(6, 38, 0);
  console.printText("XYZ");  // exactly fits
  EXPECT_EQ(cells(6, 38, 40), "XYZ");
  console.locate(8, 1, 0);
  console.printText(std::string(45, 'W'));  // from column 1 it wraps
  EXPECT_EQ(cells(9, 1, 5), "WWWWW");
  console.locate(10, 38, 0);
  console.printNumber(12);  // " 12 " needs 4 cells, 3 left
  EXPECT_EQ(cells(11, 1, 4), " 12 ");
}

TEST_F(TextScreenTest, NewLineOnRow24ScrollsRowsOneTo24AndKeepsRow25) {
  // Each row gets its own letter, A on row 1 up to Y on row 25, so the letter found after
  // scrolling tells which row it came from.
  for (int row = 1; row <= 25; ++row) {
    console.locate(row, 1, 0);
    console.printText(std::string(1, static_cast<char>('A' + row - 1)));
  }
  // The colours change after the letters are written, so the attribute of row 24 shows that the
  // freed row is filled in the current colours and not in those of the scrolled text.
  console.setColor(0, 6);
  console.locate(24, 5, 0);
  console.newLine();
  EXPECT_EQ(cells(1, 1, 1), "B");
  EXPECT_EQ(cells(23, 1, 1), "X");
  EXPECT_EQ(rowText(24), std::string(40, ' '));
  EXPECT_EQ(attributeAt(24, 1), (CellAttribute{0, false, 6}));
  EXPECT_EQ(cells(25, 1, 1), "Y");
  EXPECT_EQ(cursor(), std::make_pair(24, 1));
  // From row 25 a new line takes the cursor up to row 24, column 1, and the bottom row keeps its
  // letter.
  console.locate(25, 1, 0);
  console.newLine();
  EXPECT_EQ(cells(25, 1, 1), "Y");
  EXPECT_EQ(cursor(), std::make_pair(24, 1));
}

TEST_F(TextScreenTest, ClearScreenFillsAll25RowsInTheCurrentColours) {
  // The third argument shows the cursor beforehand; clearing sends it home but must not hide it.
  console.locate(7, 7, 1);
  console.setColor(0, 6);
  console.clearScreen();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(attributeAt(row, 1), (CellAttribute{0, false, 6}));
    EXPECT_EQ(attributeAt(row, 40), (CellAttribute{0, false, 6}));
  }
  EXPECT_EQ(cursor(), std::make_pair(1, 1));
  EXPECT_TRUE(console.screen().cursorVisible());
}

TEST_F(TextScreenTest, RepeatCharAndRoundToNearest) {
  EXPECT_EQ(repeatChar(3, 196), "\xC4\xC4\xC4");
  EXPECT_EQ(repeatChar(0, 32), "");
  struct Case {
    double value;
    int rounded;
  };
  // Halves go away from zero: 8.5 gives 9 and -2.5 gives -3, where rounding halves to even would
  // give 8 and -2.
  for (const Case& c : {Case{14.5, 15}, Case{8.5, 9}, Case{21, 21}, Case{0.5, 1}, Case{7.5, 8},
                        Case{-2.5, -3}, Case{7.4, 7}}) {
    EXPECT_EQ(roundToNearest(c.value), c.rounded) << c.value;
  }
}

TEST_F(TextScreenTest, LocateShowsOrHidesTheCursor) {
  console.locate(3, 4, 1);
  EXPECT_TRUE(console.screen().cursorVisible());
  console.locate(3, 4, 0);
  EXPECT_FALSE(console.screen().cursorVisible());
}

TEST_F(TextScreenTest, AFatalStopShowsItsMessageOnANewLineAndKeepsTheScreen) {
  console.setColor(3, 0);
  console.locate(5, 10, 0);
  console.printText("KEEP");
  // The text stopped in the middle of row 5, so the message first moves to the start of row 6, and
  // the cursor ends on row 7.
  console.endProgramOnFatalStop("Illegal function call");
  EXPECT_EQ(cells(5, 10, 13), "KEEP");
  EXPECT_EQ(cells(6, 1, 21), "Illegal function call");
  EXPECT_EQ(cursor(), std::make_pair(7, 1));
  EXPECT_TRUE(console.screen().cursorVisible());
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(host.endedHow(), ProgramEnd::FatalStop);
  // The host must have been handed the final picture as well. The rows of screenText count from 0,
  // so index 5 is row 6.
  EXPECT_EQ(screenText(host.lastPresented())[5].substr(0, 21), "Illegal function call");
}

TEST_F(TextScreenTest, TheNormalEndClearsTheScreenAndShowsTheCursor) {
  console.locate(5, 10, 0);
  console.printText("GONE");
  // The first tone starts at time 0 without waiting, so the clock still stands at 0 when the
  // program ends and the cut is expected at that time.
  console.playTone(500, 10);
  console.endProgram();
  EXPECT_EQ(rowText(5), std::string(40, ' '));
  EXPECT_TRUE(console.screen().cursorVisible());
  EXPECT_EQ(host.endedHow(), ProgramEnd::Normal);
  ASSERT_EQ(host.tones().size(), 1u);
  EXPECT_EQ(host.tones()[0].stoppedAt, 0);  // the tone is cut at once
}

}  // namespace
}  // namespace zz
