#include "console/Printable.h"

#include <cstdio>

#include "console/Utf8.h"

namespace zz {
namespace {

// Control characters, the line and paragraph separators, the marks and embeddings that reorder
// a line, and the byte order mark.
bool isUnprintable(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF ||
         c == 0x200E || c == 0x200F;
}

}  // namespace

std::string shownCharacter(char32_t c) {
  if (isUnprintable(c)) {
    char code[16];
    std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
    return code;
  }
  std::string out;
  appendUtf8(out, c);
  return out;
}

std::string printable(std::string_view bytes) {
  std::string out;
  for (const char32_t c : decodeUtf8(bytes)) out += shownCharacter(c);
  return out;
}

}  // namespace zz
