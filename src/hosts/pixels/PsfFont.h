#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "hosts/pixels/Glyph.h"

namespace zz {

// An 8x8 PSF1 console font with its Unicode table: for each glyph the code points it shows.
struct PsfFont {
  std::vector<Glyph> glyphs;
  // Single code points only: sequences (a base and combining marks) name no glyph of ours.
  std::vector<std::vector<char32_t>> codePoints;
};

struct PsfError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a whole PSF1 file; throws PsfError if it is not one, its glyphs are not 8 pixels high or
// it has no Unicode table.
PsfFont readPsf1(std::span<const std::uint8_t> bytes);

}  // namespace zz
