#include <gtest/gtest.h>

#include "hosts/pc/Palette.h"

namespace zz {
namespace {

// The PC's colours are bits: blue 1, green 2, red 4 at two thirds, intensity 8 adding a third
// to every channel; brown (6) alone has its green halved.
TEST(PaletteTest, TheSixteenColoursFollowThePcsBits) {
  for (int pc = 0; pc < 16; ++pc) {
    const auto channel = [pc](int bit) {
      return static_cast<std::uint8_t>(((pc & bit) ? 0xaa : 0) + ((pc & 8) ? 0x55 : 0));
    };
    const Rgb expected{channel(4), pc == 6 ? std::uint8_t{0x55} : channel(2), channel(1)};
    EXPECT_EQ(pcColorRgb(pc), expected) << pc;
  }
}

}  // namespace
}  // namespace zz
