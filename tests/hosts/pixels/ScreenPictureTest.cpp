/*
 * Checks the 320 by 200 pixel picture of the text screen, in which each cell is 8 by 8 pixels. A
 * Screen is passed through ShownScreen::update(), which applies the blink phase and finds the
 * changed cells, and then ScreenPicture::draw() brings the pixels up to date and reports the area
 * it touched. The cursor's own phase goes straight to draw(). The tests read pixels back as
 * glyph-like bits, and compare a picture kept over many frames with one drawn from scratch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "hosts/pixels/PcFont.h"
#include "hosts/pixels/ScreenPicture.h"

namespace zz {

namespace {

// Pixels as 0xRRGGBB; in the attributes below these are colours 1, 14, 6 and 15.
constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kYellow = 0xFFFF55;
constexpr std::uint32_t kBrown = 0xAA5500;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Which pixels of the cell at `row`, `column` are `colour`, as rows of bits like a glyph's.
Glyph cellBits(const ScreenPicture& picture, int row, int column, std::uint32_t colour) {
  Glyph bits{};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Cells count from 1 and pixels from 0: cell (25, 40) starts at pixel (312, 192).
      if (picture.at((column - 1) * 8 + x, (row - 1) * 8 + y) == colour)
        bits[y] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  return bits;
}

// A cell has only two colours, so its background pixels are the complement of its glyph.
Glyph inverted(Glyph glyph) {
  for (std::uint8_t& row : glyph) row = static_cast<std::uint8_t>(~row);
  return glyph;
}

// Sets the rows from `firstRow` down, as a cursor does. 8 leaves the glyph alone, and 0 gives a
// full cell.
Glyph withRows(Glyph glyph, int firstRow) {
  for (int y = firstRow; y < 8; ++y) glyph[y] = 0xFF;
  return glyph;
}

// Both objects are new on each call, so this is a first frame, with every cell drawn.
ScreenPicture pictureOf(const Screen& screen, bool blinkShown, bool cursorShown) {
  ShownScreen shown;
  shown.update(screen, blinkShown);
  ScreenPicture picture;
  picture.draw(shown, cursorShown);
  return picture;
}

TEST(ScreenPictureTest, CellsShowTheirGlyphInTheirColours) {
  Screen screen;
  screen.fill({14, false, 1});  // yellow on blue, as the menu
  screen.put(1, 1, Cell{'A', {14, false, 1}});
  screen.put(25, 40, Cell{220, {6, false, 7}});
  screen.put(13, 20, Cell{'B', {15, true, 6}});

  const ScreenPicture shown = pictureOf(screen, true, true);
  EXPECT_EQ(shown.at(0, 0), kBlue);
  EXPECT_EQ(cellBits(shown, 1, 1, kYellow), kPcFont['A']);
  EXPECT_EQ(cellBits(shown, 1, 1, kBlue), inverted(kPcFont['A']));
  EXPECT_EQ(cellBits(shown, 1, 2, kBlue), withRows({}, 0));
  EXPECT_EQ(cellBits(shown, 25, 40, kBrown), kPcFont[220]);
  EXPECT_EQ(shown.at(319, 0), kBlue);
  // Code 220 fills the lower half of its cell, so the picture's last pixel has the foreground
  // colour.
  EXPECT_EQ(shown.at(319, 199), kBrown);
  EXPECT_EQ(cellBits(shown, 13, 20, kWhite), kPcFont['B']);

  // In the hidden phase a blinking cell is its background alone.
  const ScreenPicture hidden = pictureOf(screen, false, true);
  EXPECT_EQ(cellBits(hidden, 13, 20, kBrown), withRows({}, 0));
  EXPECT_EQ(cellBits(hidden, 1, 1, kYellow), kPcFont['A']);
}

TEST(ScreenPictureTest, TheCursorFillsItsRowsInTheForegroundWhenShown) {
  struct Case {
    CursorShape shape;
    bool visible;
    bool cursorShown;
    int firstRow;  // 8: no cursor
  };
  // The cursor needs both the screen's visibility and its own shown phase; the last two cases each
  // take one away. An underline covers rows 6 and 7, the lower half rows 4 to 7.
  const Case cases[] = {
      {CursorShape::Underline, true, true, 6},
      {CursorShape::LowerHalf, true, true, 4},
      {CursorShape::Underline, true, false, 8},
      {CursorShape::LowerHalf, false, true, 8},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.fill({14, false, 1});
    screen.put(5, 7, Cell{'A', {14, true, 1}});
    screen.setCursor(5, 7);
    screen.setCursorShape(c.shape);
    screen.setCursorVisible(c.visible);
    // The cursor shows over a blinking cell's hidden phase too.
    for (bool blinkShown : {true, false}) {
      const Glyph glyph = blinkShown ? kPcFont['A'] : Glyph{};
      const ScreenPicture picture = pictureOf(screen, blinkShown, c.cursorShown);
      EXPECT_EQ(cellBits(picture, 5, 7, kYellow), withRows(glyph, c.firstRow))
          << c.firstRow << " " << blinkShown;
      // The cell to the right stays plain background, so the cursor does not spill over.
      EXPECT_EQ(cellBits(picture, 5, 8, kBlue), withRows({}, 0));
    }
  }
}

// A renderer's picture, drawn frame after frame from only what changed, stays the picture of
// the screen drawn afresh, and the area given holds every pixel that changed.
TEST(ScreenPictureTest, DrawingTheChangesEqualsDrawingAfresh) {
  std::mt19937 random(7);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Screen screen;
  ShownScreen shown;
  ScreenPicture picture;
  for (int frame = 0; frame < 300; ++frame) {
    for (int n = pick(0, 6); n > 0; --n) {
      screen.put(pick(1, 25), pick(1, 40),
                 Cell{static_cast<std::uint8_t>(pick(0, 255)),
                      {static_cast<std::uint8_t>(pick(0, 15)), pick(0, 3) == 0,
                       static_cast<std::uint8_t>(pick(0, 7))}});
    }
    if (pick(0, 3) == 0) screen.setCursor(pick(1, 25), pick(1, 40));
    if (pick(0, 5) == 0) screen.setCursorVisible(pick(0, 1) == 1);
    if (pick(0, 5) == 0)
      screen.setCursorShape(pick(0, 1) == 1 ? CursorShape::LowerHalf : CursorShape::Underline);
    // At frames 50, 150 and 250 everything is listed as changed, which must not disturb a picture
    // already drawn.
    if (frame % 100 == 50) shown.invalidate();
    // The phases flip every three and every two frames, so all four combinations come up within
    // the first six frames: frame 2, for one, shows blinking cells but no cursor.
    const bool blinkShown = frame / 3 % 2 == 0;
    const bool cursorShown = frame / 2 % 2 == 0;
    shown.update(screen, blinkShown);

    // Copied before draw() overwrites the pixels, to tell afterwards which ones changed. The
    // buffers are on the heap because each holds 64,000 four-byte pixels.
    const auto before =
        std::make_unique<std::array<std::uint32_t, kScreenPixels>>(picture.pixels());
    picture.draw(shown, cursorShown);
    auto afresh = std::make_unique<std::array<std::uint32_t, kScreenPixels>>();
    // The reference starts from an empty buffer and draws the whole screen, so a cell the
    // incremental picture missed shows up as a difference.
    drawScreenPixels(shown, cursorShown, *afresh);
    ASSERT_TRUE(picture.pixels() == *afresh) << "frame " << frame;

    const PixelArea area = picture.changedArea();
    for (int y = 0; y < kScreenHeightPixels; ++y) {
      for (int x = 0; x < kScreenWidthPixels; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * kScreenWidthPixels + x;
        const bool inside =
            x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
        // Only pixels outside the area are checked: it may be larger than the change, but not
        // smaller. An empty area has no inside, so then no pixel may have changed.
        if (!inside) {
          ASSERT_EQ((*before)[at], picture.pixels()[at]) << "frame " << frame;
        }
      }
    }
  }
}

TEST(ScreenPictureTest, AnUnchangedFrameDrawsNothing) {
  Screen screen;
  screen.setCursorVisible(true);
  ShownScreen shown;
  ScreenPicture picture;
  shown.update(screen, true);
  picture.draw(shown, true);
  EXPECT_EQ(picture.changedArea(), (PixelArea{0, 0, 320, 200}));
  // The second update finds no differences and so empties the changed list; without it the list
  // would still name every cell.
  shown.update(screen, true);
  picture.draw(shown, true);
  EXPECT_TRUE(picture.changedArea().empty());
  // The cursor's blink alone redraws its cell.
  picture.draw(shown, false);
  // There was no update() in between, so the changed list is still empty: the picture itself has
  // to notice that the cursor's phase differs from its last draw. The cursor was never moved and
  // sits in the top left cell.
  EXPECT_EQ(picture.changedArea(), (PixelArea{0, 0, 8, 8}));
}

}  // namespace
}  // namespace zz
