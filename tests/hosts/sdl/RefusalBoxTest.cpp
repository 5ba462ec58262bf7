// The refusal's box as the window draws it: its rows of text, where it stands and its colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/pixels/PcFont.h"
#include "hosts/sdl/RefusalBox.h"

namespace zz {
namespace {

const std::vector<std::string> kBirds = {
    "oiseaux.txt : refusé, 1 faute / refused, 1 fault",
    "  ligne 3 : « chat-huant » : le trait d'union n'est pas une lettre du jeu ; écrivez un "
    "blanc à sa place",
    "  line 3: \"chat-huant\": the hyphen is not a letter of the game; write a blank in its "
    "place",
};

// The smallest window (320 wide) leaves 26 columns beside the button; a wide one takes each
// line whole. A line goes on at its last blank that fits, or where it is full.
TEST(RefusalBoxTest, LinesWiderThanTheBoxGoOnAtTheNextRow) {
  struct Case {
    WindowSize output;
    std::vector<std::string> lines;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {{960, 720}, kBirds, kBirds},
      {{320, 240},
       kBirds,
       {"oiseaux.txt : refusé, 1", "faute / refused, 1 fault", "  ligne 3 : « chat-huant »",
        ": le trait d'union n'est", "pas une lettre du jeu ;", "écrivez un blanc à sa", "place",
        "  line 3: \"chat-huant\":", "the hyphen is not a letter", "of the game; write a blank",
        "in its place"}},
      {{320, 240},
       {"/a/very/long/path/without/any/blank.txt : refusé"},
       {"/a/very/long/path/without/", "any/blank.txt : refusé"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output.width);
    RefusalBox box(c.lines);
    box.at(c.output);
    EXPECT_EQ(box.rows(), c.rows);
  }
}

// More rows than the window holds: those that fit, the last saying there is more.
TEST(RefusalBoxTest, RowsPastTheWindowsHeightAreCut) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 40; ++k) lines.push_back("  ligne " + std::to_string(k));
  RefusalBox box(lines);
  // 240 - 2 x 8 of margin - 2 x 8 of padding: 20 rows of 10 pixels, the last 8 high.
  const OutputOverlay& overlay = box.at({320, 240});
  ASSERT_EQ(box.rows().size(), 21u);
  EXPECT_EQ(box.rows()[19], "  ligne 20");
  EXPECT_EQ(box.rows().back(), "...");
  EXPECT_LE(overlay.place.y + overlay.place.height, 240 - RefusalBox::kMarginPixels);
}

// White on red, 8 pixels in from the window's edge and 8 more to the text, the PC's glyphs
// unscaled; the button at the top right.
TEST(RefusalBoxTest, TheTextIsThePcsGlyphsUnscaledOnRed) {
  RefusalBox box({"A"});
  const OutputOverlay& overlay = box.at({640, 480});
  EXPECT_EQ(overlay.place.x, 8);
  EXPECT_EQ(overlay.place.y, 8);
  EXPECT_EQ(overlay.place.width, 640 - 16);
  auto pixel = [&](int x, int y) {
    return overlay.pixels[static_cast<std::size_t>(y) * overlay.place.width + x];
  };
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const bool set = (kPcFont['A'][row] & (0x80 >> column)) != 0;
      EXPECT_EQ(pixel(8 + column, 8 + row), set ? RefusalBox::kText : RefusalBox::kBackground)
          << column << "," << row;
    }
  }
  EXPECT_EQ(pixel(0, 0), RefusalBox::kBackground);
  // The button's border, 72 pixels wide, 8 from the box's right edge.
  EXPECT_EQ(pixel(overlay.place.width - 8 - 72, 8), RefusalBox::kButtonBorder);
  EXPECT_EQ(pixel(overlay.place.width - 8 - 72 + 3, 8 + 3), RefusalBox::kButton);
  EXPECT_EQ(pixel(overlay.place.width - 8, 8), RefusalBox::kBackground);
}

}  // namespace
}  // namespace zz
