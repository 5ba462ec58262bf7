/*
 * Reads a font from front to back with one running offset: the header, the glyph rows, then a list
 * of 16-bit units for each glyph. Lengths are checked before the bytes are read, and bytes after
 * the last list are ignored.
 */
#include "hosts/pixels/PsfFont.h"

#include <cstddef>

namespace zz {

namespace {

constexpr std::uint8_t kMagic0 = 0x36;
constexpr std::uint8_t kMagic1 = 0x04;
constexpr std::uint8_t kMode512 = 0x01;
constexpr std::uint8_t kModeHasTable = 0x02;
constexpr std::size_t kHeaderBytes = 4;
constexpr char16_t kSequenceStart = 0xFFFE;
constexpr char16_t kGlyphEnd = 0xFFFF;

}  // namespace

PsfFont readPsf1(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes || bytes[0] != kMagic0 || bytes[1] != kMagic1)
    throw PsfError("not a PSF1 font");
  const std::uint8_t mode = bytes[2];
  const std::size_t glyphBytes = bytes[3];
  if (glyphBytes != kGlyphHeightPixels) throw PsfError("glyphs are not 8 pixels high");
  if ((mode & kModeHasTable) == 0) throw PsfError("no Unicode table");
  const std::size_t count = (mode & kMode512) != 0 ? 512 : 256;
  std::size_t at = kHeaderBytes;
  // 256 glyphs of 8 bytes need 4 + 2048 = 2052 bytes before the table.
  if (bytes.size() < at + count * glyphBytes) throw PsfError("glyphs cut short");

  PsfFont font;
  font.glyphs.resize(count);
  for (Glyph& glyph : font.glyphs) {
    for (std::uint8_t& row : glyph) row = bytes[at++];
  }

  font.codePoints.resize(count);
  for (std::vector<char32_t>& points : font.codePoints) {
    // Cleared for each glyph only: once a sequence starts, the units up to the glyph's end are
    // skipped. Units 0x0041, 0xFFFE, 0x0041, 0x030A, 0xFFFF keep just 0x0041.
    bool inSequence = false;
    while (true) {
      if (at + 2 > bytes.size()) throw PsfError("Unicode table cut short");
      // The low byte comes first.
      const auto unit = static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
      at += 2;
      if (unit == kGlyphEnd) break;
      if (unit == kSequenceStart) {
        inSequence = true;
      } else if (!inSequence) {
        points.push_back(unit);
      }
    }
  }
  return font;
}

}  // namespace zz
