#include "console/Utf8.h"

#include <array>

namespace zz {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// The lead bytes of characters of two bytes or more, and the range their second byte must be
// in: narrower than 80-BF after E0 and F0 (which would be overlong), after ED (surrogates) and
// after F4 (past U+10FFFF). Every later byte is 80-BF.
struct LeadByte {
  std::uint8_t first = 0;
  std::uint8_t last = 0;
  std::size_t extra = 0;  // the bytes that follow it
  std::uint8_t secondLow = 0x80;
  std::uint8_t secondHigh = 0xBF;
};
constexpr std::array<LeadByte, 8> kLeadBytes{{
    {0xC2, 0xDF, 1, 0x80, 0xBF},
    {0xE0, 0xE0, 2, 0xA0, 0xBF},
    {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F},
    {0xEE, 0xEF, 2, 0x80, 0xBF},
    {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF},
    {0xF4, 0xF4, 3, 0x80, 0x8F},
}};

}  // namespace

Utf8Unit readUtf8(std::string_view bytes) {
  const auto lead = static_cast<std::uint8_t>(bytes.front());
  if (lead < 0x80) return {Utf8Kind::CodePoint, lead, 1};
  const LeadByte* rule = nullptr;
  for (const LeadByte& candidate : kLeadBytes) {
    if (lead >= candidate.first && lead <= candidate.last) rule = &candidate;
  }
  if (rule == nullptr) return {Utf8Kind::Malformed, kReplacement, 1};
  char32_t codePoint = lead & (0x3F >> rule->extra);
  std::uint8_t low = rule->secondLow;
  std::uint8_t high = rule->secondHigh;
  for (std::size_t at = 1; at <= rule->extra; ++at) {
    if (at == bytes.size()) return {Utf8Kind::Cut, kReplacement, at};
    const auto next = static_cast<std::uint8_t>(bytes[at]);
    if (next < low || next > high) return {Utf8Kind::Malformed, kReplacement, at};
    codePoint = (codePoint << 6) | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {Utf8Kind::CodePoint, codePoint, rule->extra + 1};
}

std::u32string decodeUtf8(std::string_view bytes) {
  std::u32string out;
  while (!bytes.empty()) {
    const Utf8Unit unit = readUtf8(bytes);
    out += unit.codePoint;
    bytes.remove_prefix(unit.length);
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace zz
