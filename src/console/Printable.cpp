#include "console/Printable.h"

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
    return "<U+" + upperHex(c, 4) + ">";
  }
  std::string out;
  appendUtf8(out, c);
  return out;
}

// By hand rather than by printf, whose floating-point formatting would come along into the page.
std::string upperHex(std::uint32_t value, int minDigits) {
  std::string digits;
  for (; value != 0 || static_cast<int>(digits.size()) < minDigits; value >>= 4) {
    digits.insert(digits.begin(), "0123456789ABCDEF"[value & 0xF]);
  }
  return digits;
}

std::string printable(std::string_view bytes) {
  std::string out;
  for (const char32_t c : decodeUtf8(bytes)) out += shownCharacter(c);
  return out;
}

}  // namespace zz
