#pragma once

#include <string>
#include <string_view>

namespace zz {

// UTF-16 units as a file holds them, after the byte order mark Notepad writes: little endian
// ("Unicode") or big endian. The units are written as given, a lone surrogate too.
inline std::string utf16WithMark(std::u16string_view units, bool littleEndian) {
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : units) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    out += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return out;
}

}  // namespace zz
