#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zz {

// A character as text that is safe to print: itself as UTF-8, or <U+XXXX> for a control
// character, for those that reorder or break the line they are printed on, and for those that
// show nothing (default-ignorable, format characters, fillers): a name quoted is never « ».
std::string shownCharacter(char32_t c);

// `value` in capital hexadecimal digits, at least `minDigits` of them: "00E9".
std::string upperHex(std::uint32_t value, int minDigits);

// Bytes from outside (a file's name, a line of a file, a system's message) as UTF-8 that is safe
// to print: each character as shownCharacter shows it, each malformed unit (readUtf8) as U+FFFD.
std::string printable(std::string_view bytes);

}  // namespace zz
