#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zz {

// What the bytes at the front of a text hold.
enum class Utf8Kind : std::uint8_t {
  CodePoint,  // a whole character
  Malformed,  // bytes that are no character: an error the caller handles
  Cut,        // the start of a character that the end of the bytes cuts short
};

struct Utf8Unit {
  Utf8Kind kind = Utf8Kind::CodePoint;
  char32_t codePoint = 0;  // U+FFFD unless a CodePoint
  std::size_t length = 0;  // the bytes it takes, 1 at least

  friend bool operator==(const Utf8Unit&, const Utf8Unit&) = default;
};

// The one rule for UTF-8 from outside. Reads the unit at the front of `bytes`, which is not
// empty. A malformed unit is the longest start of a character that could still have been whole,
// its lead byte at least, without the byte that broke it off: so overlong forms, surrogates and
// code points past U+10FFFF are malformed from the byte that makes them so, and a broken
// character costs a single error, not one for each of its bytes.
Utf8Unit readUtf8(std::string_view bytes);

// `bytes` as code points, each malformed or cut unit as U+FFFD.
std::u32string decodeUtf8(std::string_view bytes);

// Appends `codePoint` to `out` as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace zz
