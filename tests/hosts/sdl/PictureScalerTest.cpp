#include <gtest/gtest.h>

#include <vector>

#include "hosts/pc/ShownScreen.h"
#include "hosts/pixels/ScreenPixels.h"
#include "hosts/sdl/PictureScaler.h"

namespace zz {
namespace {

// A picture whose cells each have a colour of their own, so that any pixel taken from the wrong
// cell shows: the background runs through the 16 PC colours along a row, and the rows start
// one colour further on each.
ScreenPicture checkerPicture() {
  Screen screen;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      screen.put(row, column,
                 {.code = ' ',
                  .attribute = {.background = static_cast<std::uint8_t>((row + column) % 16)}});
    }
  }
  ShownScreen shown;
  shown.update(screen, true);
  ScreenPicture picture;
  picture.draw(shown, true);
  return picture;
}

// The cell a point of the output falls in, as the picture's cells stretched over `place`: the
// colour the player must see there.
std::uint32_t expectedColour(OutputRect place, int x, int y) {
  // The point's centre, in cells: 40 across, 25 down the place.
  const int column =
      static_cast<int>((2LL * (x - place.x) + 1) * Screen::kColumns / (2LL * place.width));
  const int row =
      static_cast<int>((2LL * (y - place.y) + 1) * Screen::kRows / (2LL * place.height));
  return pcColorPixel((row + 1 + column + 1) % 16);
}

TEST(PictureScalerTest, EveryOutputPixelShowsTheCellUnderIt) {
  const ScreenPicture picture = checkerPicture();
  const PixelArea whole{0, 0, kScreenWidthPixels, kScreenHeightPixels};
  // Whole scales, and the smaller-than-once 4:3 a tiny output gets, off the output's corner.
  for (const OutputRect place : {OutputRect{0, 0, 320, 240}, OutputRect{7, 3, 960, 720},
                                 OutputRect{2, 1, 200, 150}, OutputRect{0, 0, 133, 100}}) {
    SCOPED_TRACE(testing::Message() << place.width << "x" << place.height);
    PictureScaler scaler;
    scaler.setPlace(place);
    EXPECT_EQ(scaler.outputArea(whole), place);
    const int pitch = place.x + place.width + 5;
    std::vector<std::uint32_t> output(static_cast<std::size_t>(pitch) * (place.y + place.height),
                                      1);
    scaler.draw(picture, whole, output.data() + place.y * pitch + place.x, pitch, 0xFF000000u);
    int wrong = 0;
    for (int y = place.y; y < place.y + place.height; ++y) {
      for (int x = place.x; x < place.x + place.width; ++x) {
        // The cells' edges are where rounding may take either side: only their insides count.
        const std::uint32_t got = output[static_cast<std::size_t>(y) * pitch + x];
        if (got >> 24 != 0xFF) ++wrong;
        if (expectedColour(place, x, y) != expectedColour(place, x - 1, y) ||
            expectedColour(place, x, y) != expectedColour(place, x + 1, y) ||
            expectedColour(place, x, y) != expectedColour(place, x, y - 1) ||
            expectedColour(place, x, y) != expectedColour(place, x, y + 1))
          continue;
        if ((got & 0xFFFFFF) != expectedColour(place, x, y)) ++wrong;
      }
      // Nothing beyond the place's right edge.
      EXPECT_EQ(output[static_cast<std::size_t>(y) * pitch + place.x + place.width], 1u);
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(PictureScalerTest, AChangedCellReachesOnlyTheOutputThatShowsIt) {
  struct Case {
    OutputRect place;
    PixelArea area;
    OutputRect expected;
  };
  const Case cases[] = {
      // Three times across, 3.6 times down: the last cell is 24 wide, 28 or 29 rows high.
      {{0, 0, 960, 720}, {312, 192, 8, 8}, {936, 691, 24, 29}},
      {{0, 0, 960, 720}, {0, 0, 8, 8}, {0, 0, 24, 29}},
      // Twice, centred: the place's offset carries over.
      {{320, 60, 640, 480}, {8, 8, 16, 8}, {336, 79, 32, 19}},
      // A single picture pixel of an output smaller than once may show nowhere.
      {{0, 0, 200, 150}, {1, 0, 1, 1}, {}},
  };
  for (const Case& c : cases) {
    PictureScaler scaler;
    scaler.setPlace(c.place);
    EXPECT_EQ(scaler.outputArea(c.area), c.expected) << c.area.x << "," << c.area.y;
  }
}

}  // namespace
}  // namespace zz
