#include <gtest/gtest.h>

#include "console/Printable.h"

namespace zz {
namespace {

// Text from outside can neither drive a terminal nor turn a line round.
TEST(PrintableTest, ControlsShowAsTheirCodesAndMalformedBytesAsOneReplacementEach) {
  EXPECT_EQ(printable("a\x1B[2Jb\xFF\xC2\x9B"), "a<U+001B>[2Jb\uFFFD<U+009B>");
  EXPECT_EQ(printable("x\u202Eyz\u2028\t\x7F"), "x<U+202E>yz<U+2028><U+0009><U+007F>");
  EXPECT_EQ(printable("caf\xC3\xA9 \xE2\x82 \xF0\x9F\x98"), "café \uFFFD \uFFFD");
  EXPECT_EQ(shownCharacter(U'€'), "€");
}

}  // namespace
}  // namespace zz
