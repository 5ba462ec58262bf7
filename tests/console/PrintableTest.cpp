#include <gtest/gtest.h>

#include <string>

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

// A character that draws nothing shows its code, so that a quoted name is never empty; its
// neighbours, which draw something, stay themselves.
TEST(PrintableTest, CharactersThatShowNothingShowTheirCodes) {
  struct Case {
    char32_t c;
    const char* shown;
  };
  const Case cases[] = {
      {U'\u200B', "<U+200B>"},       // zero width space
      {U'\u00AD', "<U+00AD>"},       // soft hyphen
      {U'\u061C', "<U+061C>"},       // Arabic letter mark
      {U'\u180E', "<U+180E>"},       // Mongolian vowel separator
      {U'\u2060', "<U+2060>"},       // word joiner
      {U'\u2064', "<U+2064>"},       // invisible plus
      {U'\uFE0F', "<U+FE0F>"},       // variation selector
      {U'\uFEFF', "<U+FEFF>"},       // byte order mark
      {U'\u0600', "<U+0600>"},       // a format character of Arabic
      {U'\uFFF9', "<U+FFF9>"},       // interlinear annotation
      {U'\U0001D173', "<U+1D173>"},  // a musical format character
      {U'\U000E0001', "<U+E0001>"},  // language tag
      {U'\U000E0041', "<U+E0041>"},  // a tag letter
      {U'\U000E0FFF', "<U+E0FFF>"},  // the last reserved ignorable
      {U'\u3164', "<U+3164>"},       // Hangul filler
      {U'\u115F', "<U+115F>"},       // Hangul choseong filler
      {U'\u1160', "<U+1160>"},       // Hangul jungseong filler
      {U'\uFFA0', "<U+FFA0>"},       // halfwidth Hangul filler
      {U'\u00AC', "\u00AC"},         // the signs beside them show
      {U'\u2010', "\u2010"},        {U'\u3165', "\u3165"},         {U'\u1161', "\u1161"},
      {U'\uFFA1', "\uFFA1"},        {U'\U000E1000', "\U000E1000"}, {U'\u2070', "\u2070"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(shownCharacter(c.c), c.shown);
  }
  EXPECT_EQ(printable("\xE2\x80\x8B.wav"), "<U+200B>.wav");
}

}  // namespace
}  // namespace zz
