/*
 * Converts single codes with the Ascii set and compares the whole string, so a code that gave two
 * characters, or none, would fail as well as a wrong one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hosts/pc/Glyphs.h"

namespace zz {
namespace {

TEST(GlyphsTest, AsciiGlyphsKeepWordsAndLinesReadable) {
  const std::vector<std::pair<std::uint8_t, char>> table = {
      {130, 'e'}, {133, 'a'}, {138, 'e'}, {151, 'u'}, {135, 'c'}, {144, 'E'}, {196, '-'},
      {205, '='}, {179, '|'}, {218, '+'}, {217, '+'}, {219, '#'}, {1, 'o'},   {255, ' '},
  };
  for (const auto& [code, ascii] : table) {
    std::string out;
    appendGlyph(out, code, GlyphSet::Ascii);
    EXPECT_EQ(out, std::string(1, ascii)) << int{code};
  }
}

}  // namespace
}  // namespace zz
