#include <gtest/gtest.h>

#include "hosts/sdl/WindowGeometry.h"

namespace zz {
namespace {

TEST(WindowGeometry, PictureIsAWholeScaleOf4By3CentredOnBlack) {
  struct Case {
    int width;
    int height;
    OutputRect expected;
  };
  const Case cases[] = {
      {960, 720, {0, 0, 960, 720}},        // three times: 3x across, 3.6x down
      {1920, 1080, {320, 60, 1280, 960}},  // four times: bars all round
      {1000, 800, {20, 40, 960, 720}},     // room left on both sides
      {2000, 500, {680, 10, 640, 480}},    // a wide window: bars left and right
      {320, 240, {0, 0, 320, 240}},
      {200, 300, {0, 75, 200, 150}},  // smaller than once: the largest 4:3 that fits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictureRect(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

TEST(WindowGeometry, FirstWindowFitsTheDesktop) {
  EXPECT_EQ(firstWindowSize(1920, 1080), (WindowSize{1280, 960}));
  EXPECT_EQ(firstWindowSize(1366, 768), (WindowSize{640, 480}));  // 720 would leave no room
  EXPECT_EQ(firstWindowSize(640, 480), (WindowSize{320, 240}));   // never less than once
  EXPECT_EQ(firstWindowSize(0, 0), (WindowSize{960, 720}));       // desktop not known
}

}  // namespace
}  // namespace zz
