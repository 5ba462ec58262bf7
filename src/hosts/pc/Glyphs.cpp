#include "hosts/pc/Glyphs.h"

#include <string_view>

#include "console/Cp437.h"
#include "console/Utf8.h"

namespace zz {
namespace {

// ASCII stand-ins for the codes 0 to 31, then 127 to 255. Box lines become - = | and +,
// accented letters their base letter, so French words and the board stay readable.
constexpr std::string_view kAsciiLow = " oov***.ooomfdd*><|!PS_|^v><L-^v";
constexpr std::string_view kAsciiHigh =
    "^"                                                 // 127
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>"  // 128 to 175
    "###|++++++|+++++++++-++++++++=+++++++++++++"       // 176 to 218
    "#####"                                             // 219 to 223
    "aBGpSsutFTOd8fen=+><()/~o..Vn2# ";                 // 224 to 255
static_assert(kAsciiLow.size() == 32 && kAsciiHigh.size() == 129);

}  // namespace

void appendGlyph(std::string& out, std::uint8_t code, GlyphSet glyphs) {
  if (glyphs == GlyphSet::Unicode) {
    appendUtf8(out, cp437ToUnicode(code));
  } else if (code < 32) {
    out += kAsciiLow[code];
  } else if (code < 127) {
    out += static_cast<char>(code);
  } else {
    out += kAsciiHigh[code - 127];
  }
}

}  // namespace zz
