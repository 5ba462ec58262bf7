#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/Utf8.h"

namespace zz {

void PrintTo(const Utf8Unit& unit, std::ostream* os) {
  *os << "{kind " << static_cast<int>(unit.kind) << ", U+" << std::hex
      << static_cast<unsigned>(unit.codePoint) << std::dec << ", length " << unit.length << "}";
}

namespace {

constexpr char32_t kBad = U'\uFFFD';

std::vector<Utf8Unit> units(std::string_view bytes) {
  std::vector<Utf8Unit> out;
  while (!bytes.empty()) {
    out.push_back(readUtf8(bytes));
    bytes.remove_prefix(out.back().length);
  }
  return out;
}

Utf8Unit ok(char32_t c, std::size_t length) {
  return {Utf8Kind::CodePoint, c, length};
}
Utf8Unit bad(std::size_t length) {
  return {Utf8Kind::Malformed, kBad, length};
}

TEST(Utf8Test, EachMaximalIllFormedSubsequenceIsOneError) {
  const Utf8Unit cut3{Utf8Kind::Cut, kBad, 3};
  const std::vector<std::pair<std::string, std::vector<Utf8Unit>>> table = {
      // The edges of each length.
      {"\x7f\xc2\x80\xdf\xbf", {ok(0x7F, 1), ok(0x80, 2), ok(0x7FF, 2)}},
      {"\xe0\xa0\x80\xef\xbf\xbf", {ok(0x800, 3), ok(0xFFFF, 3)}},
      {"\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", {ok(0x10000, 4), ok(0x10FFFF, 4)}},
      {"\xed\x9f\xbf\xee\x80\x80", {ok(0xD7FF, 3), ok(0xE000, 3)}},
      // Bytes that start nothing.
      {"\x80\xbf\xc0\xc1\xf5\xff", {bad(1), bad(1), bad(1), bad(1), bad(1), bad(1)}},
      // Overlong, a surrogate, past U+10FFFF: wrong from the second byte, so the lead alone.
      {"\xc0\xaf", {bad(1), bad(1)}},
      {"\xe0\x9f\xbf", {bad(1), bad(1), bad(1)}},
      {"\xed\xa0\x80", {bad(1), bad(1), bad(1)}},
      {"\xf0\x8f\xbf\xbf", {bad(1), bad(1), bad(1), bad(1)}},
      {"\xf4\x90\x80\x80", {bad(1), bad(1), bad(1), bad(1)}},
      // A good start broken off: one error, and the byte that broke it stands.
      {"\xe2\x82"
       "A",
       {bad(2), ok(U'A', 1)}},
      {"\xf0\x9f\x98\xc3\xa9", {bad(3), ok(U'é', 2)}},
      // The text ends inside a character: cut, not yet malformed.
      {"a\xf0\x9f\x98", {ok(U'a', 1), cut3}},
  };
  for (const auto& [bytes, expected] : table) {
    EXPECT_EQ(units(bytes), expected) << testing::PrintToString(bytes);
  }
  EXPECT_EQ(decodeUtf8("a\xf1\x80\x80\xe1\x80\xc2"
                       "b\x80"
                       "c\x80\xbf"
                       "d"),
            std::u32string(U"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"));
}

TEST(Utf8Test, WhatIsAppendedReadsBack) {
  for (const char32_t c : {U'\0', U'~', U'\u0080', U'é', U'\u07FF', U'\u0800', U'€', U'\uFFFD',
                           U'\U00010000', U'😀', U'\U0010FFFF'}) {
    std::string bytes;
    appendUtf8(bytes, c);
    EXPECT_EQ(units(bytes), std::vector<Utf8Unit>{ok(c, bytes.size())}) << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace zz
