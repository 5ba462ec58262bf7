/*
 * Checks the step between a Screen and what draws it: the cells as they look in the current blink
 * phase, and the list of cells whose look changed since the update before. The tests edit a
 * Screen, pass it to update() with the phase, then read at(), changedCells(), blinks() and
 * cursor(). These results belong to the latest update, so one ShownScreen is kept across the
 * frames of a test.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "hosts/pc/ShownScreen.h"

namespace zz {
namespace {

// The rule restated apart from the class, as the random test's reference: a hidden blinking cell
// keeps both colours and only its code turns into a blank.
ShownCell expectedShown(const Cell& cell, bool blinkShown) {
  const bool hidden = cell.attribute.blink && !blinkShown;
  return {hidden ? std::uint8_t{' '} : cell.code, cell.attribute.foreground,
          cell.attribute.background};
}

// Copies the list into a vector so that it can be compared whole, order included.
std::vector<CellPosition> changedOf(const ShownScreen& shown) {
  return {shown.changedCells().begin(), shown.changedCells().end()};
}

// Goes row by row, left to right, which is also the order the changed list is expected in.
std::vector<CellPosition> everyCell() {
  std::vector<CellPosition> all;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) all.push_back({row, column});
  }
  return all;
}

TEST(ShownScreenTest, TheFirstFrameChangesEverythingThenOnlyWhatDiffers) {
  ShownScreen shown;
  Screen screen;
  shown.update(screen, true);
  EXPECT_TRUE(shown.changedEverything());
  EXPECT_EQ(changedOf(shown), everyCell());

  shown.update(screen, true);
  EXPECT_FALSE(shown.changedEverything());
  EXPECT_TRUE(shown.changedCells().empty());

  screen.put(25, 40, Cell{'X', {14, false, 1}});
  screen.put(2, 3, Cell{'A', {}});
  screen.put(1, 1, Cell{' ', {}});  // as it was: no change
  shown.update(screen, false);      // nothing blinks: the phase changes nothing
  // Listed in screen order, not in the order of the edits: row 25 was written first but comes
  // last.
  EXPECT_EQ(changedOf(shown), (std::vector<CellPosition>{{2, 3}, {25, 40}}));
  EXPECT_EQ(shown.at(25, 40), (ShownCell{'X', 14, 1}));
  EXPECT_FALSE(shown.blinks());

  // Nothing on the screen differs now, so the full list that follows comes from invalidate()
  // alone.
  shown.invalidate();
  shown.update(screen, false);
  EXPECT_TRUE(shown.changedEverything());
  EXPECT_EQ(changedOf(shown), everyCell());
}

TEST(ShownScreenTest, AHiddenBlinkingCellIsABlankInItsColours) {
  ShownScreen shown;
  Screen screen;
  screen.put(14, 3, Cell{'T', {5, true, 2}});
  screen.put(14, 4, Cell{' ', {5, true, 2}});  // a blank blinks unseen
  screen.put(14, 5, Cell{'U', {5, false, 2}});
  shown.update(screen, true);
  EXPECT_TRUE(shown.blinks());
  EXPECT_EQ(shown.at(14, 3), (ShownCell{'T', 5, 2}));

  shown.update(screen, false);
  // Cell (14, 4) blinks too, but a blank looks the same in both phases and must not be listed.
  EXPECT_EQ(changedOf(shown), (std::vector<CellPosition>{{14, 3}}));
  EXPECT_EQ(shown.at(14, 3), (ShownCell{' ', 5, 2}));
  EXPECT_EQ(shown.at(14, 5), (ShownCell{'U', 5, 2}));

  shown.update(screen, true);
  EXPECT_EQ(changedOf(shown), (std::vector<CellPosition>{{14, 3}}));
  EXPECT_EQ(shown.at(14, 3), (ShownCell{'T', 5, 2}));
}

// Random frames from a fixed seed: after each, every cell is as shown and the changed list is
// exactly the cells that differ from the frame before.
TEST(ShownScreenTest, RandomFramesKeepTheCellsAndTheirChanges) {
  // The fixed seed gives the same engine output on every run, so a frame number printed by a
  // failure can be reached again.
  std::mt19937 random(1234);
  auto pick = [&random](int below) { return static_cast<int>(random() % below); };
  ShownScreen shown;
  Screen screen;
  std::vector<ShownCell> before(Screen::kRows * Screen::kColumns);
  for (int frame = 0; frame < 300; ++frame) {
    // At least a quarter of the frames have no edits, so that a change of phase is also tested
    // alone.
    const int edits = pick(4) == 0 ? 0 : pick(30);
    for (int i = 0; i < edits; ++i) {
      const Cell cell{
          static_cast<std::uint8_t>(pick(4) == 0 ? ' ' : pick(256)),
          {static_cast<std::uint8_t>(pick(16)), pick(3) == 0, static_cast<std::uint8_t>(pick(8))}};
      screen.put(1 + pick(Screen::kRows), 1 + pick(Screen::kColumns), cell);
    }
    const bool blinkShown = pick(2) == 0;
    shown.update(screen, blinkShown);

    std::vector<CellPosition> differing;
    bool blinks = false;
    for (const CellPosition at : everyCell()) {
      const Cell& cell = screen.at(at.row, at.column);
      blinks = blinks || cell.attribute.blink;
      const ShownCell want = expectedShown(cell, blinkShown);
      ASSERT_EQ(shown.at(at.row, at.column), want) << frame;
      // Row and column count from 1 and the vector from 0: cell (2, 3) is at 1 * 40 + 2 = 42.
      ShownCell& was =
          before[static_cast<std::size_t>((at.row - 1) * Screen::kColumns + at.column - 1)];
      // Frame 0 lists every cell whatever it holds, since `before` does not yet describe a shown
      // frame.
      if (frame == 0 || was != want) differing.push_back(at);
      was = want;
    }
    ASSERT_EQ(changedOf(shown), differing) << frame;
    ASSERT_EQ(shown.blinks(), blinks) << frame;
  }
}

TEST(ShownScreenTest, TheCursorIsTheScreens) {
  ShownScreen shown;
  Screen screen;
  shown.update(screen, true);
  EXPECT_FALSE(shown.cursor().visible);

  screen.setCursor(12, 23);
  screen.setCursorVisible(true);
  screen.setCursorShape(CursorShape::LowerHalf);
  shown.update(screen, false);
  EXPECT_EQ(shown.cursor(), (ShownCursor{true, 12, 23, CursorShape::LowerHalf}));
  EXPECT_TRUE(shown.changedCells().empty());  // the cursor is no cell
}

}  // namespace
}  // namespace zz
