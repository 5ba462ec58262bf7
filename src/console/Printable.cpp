#include "console/Printable.h"

#include "console/Utf8.h"

namespace zz {
namespace {

struct CodeRange {
  char32_t first;
  char32_t last;
};

// What shows nothing, or changes what is around it rather than showing itself: the code points
// Unicode calls default-ignorable and the format characters, the Hangul fillers among them,
// which a terminal, a window title or a page draws as nothing at all.
constexpr CodeRange kUnseen[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},
    {0x202A, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};

// Control characters, the line and paragraph separators, and the characters that show nothing
// (the marks and embeddings that reorder a line and the byte order mark among them).
bool isUnprintable(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) return true;
  for (const CodeRange& range : kUnseen) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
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
