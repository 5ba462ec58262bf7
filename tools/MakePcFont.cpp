// Build tool: reads the console font (PSF1, decompressed) and writes the source of kPcFont,
// the glyph of every code page 437 code: DrawnGlyphs' where it draws one (the font draws those
// otherwise than the PC), else the one the font's Unicode table gives. Any code that has
// neither stops the build, named.
//   zz_make_pc_font <font.psf> <out.cpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/Cp437.h"
#include "hosts/pixels/DrawnGlyphs.h"
#include "hosts/pixels/PsfFont.h"

namespace {

using zz::Glyph;

std::string hexPoint(char32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
  return text;
}

// The glyph of each code, or the reasons there is none.
std::array<Glyph, 256> pcGlyphs(const zz::PsfFont& font, std::vector<std::string>& faults) {
  std::map<char32_t, std::size_t> glyphOf;
  for (std::size_t index = 0; index < font.codePoints.size(); ++index) {
    for (char32_t point : font.codePoints[index]) glyphOf.emplace(point, index);
  }
  std::array<Glyph, 256> glyphs{};
  // 0 and 255 stay blank: their Unicode stand-in is a space, yet they are codes of their own.
  for (int code = 1; code <= 254; ++code) {
    const char32_t point = zz::cp437ToUnicode(static_cast<std::uint8_t>(code));
    const auto found = glyphOf.find(point);
    const auto drawn = zz::drawnGlyph(point);
    const std::string name = "code " + std::to_string(code) + " (" + hexPoint(point) + ")";
    if (drawn) {
      glyphs[static_cast<std::size_t>(code)] = *drawn;
    } else if (found != glyphOf.end()) {
      glyphs[static_cast<std::size_t>(code)] = font.glyphs[found->second];
    } else {
      faults.push_back(name + " has no glyph in the font and none drawn");
    }
  }
  return glyphs;
}

std::string source(const std::array<Glyph, 256>& glyphs) {
  std::ostringstream out;
  out << "// Made by zz_make_pc_font from the console font: do not edit.\n"
         "#include \"hosts/pixels/PcFont.h\"\n\n"
         "namespace zz {\n\n"
         "const std::array<Glyph, 256> kPcFont = {{\n";
  for (std::size_t code = 0; code < glyphs.size(); ++code) {
    out << "    {{";
    for (std::size_t row = 0; row < glyphs[code].size(); ++row) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", glyphs[code][row]);
      out << (row == 0 ? "" : ", ") << byte;
    }
    out << "}},  // " << code << "\n";
  }
  out << "}};\n\n}  // namespace zz\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zz_make_pc_font <font.psf> <out.cpp>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "zz_make_pc_font: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> faults;
  std::array<Glyph, 256> glyphs{};
  try {
    glyphs = pcGlyphs(zz::readPsf1(bytes), faults);
  } catch (const zz::PsfError& error) {
    faults.push_back(error.what());
  }
  for (const std::string& fault : faults)
    std::fprintf(stderr, "zz_make_pc_font: %s: %s\n", argv[1], fault.c_str());
  if (!faults.empty()) return 1;

  // Written only whole, so that a failed run leaves no source that looks made.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << source(glyphs);
  out.close();
  if (!out) {
    std::fprintf(stderr, "zz_make_pc_font: cannot write %s\n", argv[2]);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
