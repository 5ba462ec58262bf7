#include <gtest/gtest.h>

#include <vector>

#include "hosts/pixels/PsfFont.h"

namespace zz {
namespace {

// A 256-glyph font, glyph n's rows all n, with the Unicode table given as UCS-2 units.
std::vector<std::uint8_t> psf(std::uint8_t mode, std::uint8_t charSize,
                              const std::vector<char16_t>& table) {
  std::vector<std::uint8_t> bytes{0x36, 0x04, mode, charSize};
  for (int glyph = 0; glyph < 256; ++glyph) bytes.insert(bytes.end(), charSize, glyph);
  for (char16_t unit : table) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

std::vector<char16_t> tableOf(const std::vector<std::vector<char16_t>>& entries) {
  std::vector<char16_t> table;
  for (int glyph = 0; glyph < 256; ++glyph) {
    if (static_cast<std::size_t>(glyph) < entries.size())
      table.insert(table.end(), entries[glyph].begin(), entries[glyph].end());
    table.push_back(0xFFFF);
  }
  return table;
}

TEST(PsfFontTest, ReadsGlyphsAndTheirCodePointsLeavingSequencesOut) {
  // Glyph 1: A and Á; glyph 2: É, then the sequence E + combining acute, then nothing more.
  const PsfFont font =
      readPsf1(psf(0x02, 8, tableOf({{}, {0x41, 0xC1}, {0xC9, 0xFFFE, 0x45, 0x301}})));
  ASSERT_EQ(font.glyphs.size(), 256u);
  EXPECT_EQ(font.glyphs[2], Glyph({2, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(font.codePoints[1], (std::vector<char32_t>{U'A', U'Á'}));
  EXPECT_EQ(font.codePoints[2], (std::vector<char32_t>{U'É'}));
  EXPECT_TRUE(font.codePoints[3].empty());
}

TEST(PsfFontTest, RefusesWhatItCannotUse) {
  std::vector<std::uint8_t> wrongMagic = psf(0x02, 8, tableOf({}));
  wrongMagic[0] = 0x72;
  std::vector<std::uint8_t> tableCut = psf(0x02, 8, tableOf({}));
  tableCut.resize(tableCut.size() - 2);
  const std::vector<std::uint8_t> cases[] = {
      wrongMagic,
      psf(0x02, 16, tableOf({})),  // 8x16 glyphs
      psf(0x00, 8, {}),            // no Unicode table
      psf(0x03, 8, tableOf({})),   // says 512 glyphs, holds 256
      tableCut,
      {0x36, 0x04},
  };
  for (const auto& bytes : cases) EXPECT_THROW(readPsf1(bytes), PsfError) << bytes.size();
}

}  // namespace
}  // namespace zz
