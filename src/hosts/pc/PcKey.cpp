#include "hosts/pc/PcKey.h"

#include <array>
#include <string_view>

#include "console/Cp437.h"

namespace zz {
namespace {

// A named key's keystroke with each modifier.
struct PcForms {
  KeyStroke plain, shift, ctrl, alt;
};

constexpr KeyStroke ext(std::uint8_t scanCode) {
  return extendedKey(scanCode);
}
constexpr KeyStroke chr(std::uint8_t code) {
  return characterKey(code);
}

// In NamedKey's order. Shift does not change the cursor keys.
constexpr std::array<PcForms, 26> kPcForms{{
    {ext(59), ext(84), ext(94), ext(104)},
    {ext(60), ext(85), ext(95), ext(105)},
    {ext(61), ext(86), ext(96), ext(106)},
    {ext(62), ext(87), ext(97), ext(107)},
    {ext(63), ext(88), ext(98), ext(108)},
    {ext(64), ext(89), ext(99), ext(109)},
    {ext(65), ext(90), ext(100), ext(110)},
    {ext(66), ext(91), ext(101), ext(111)},
    {ext(67), ext(92), ext(102), ext(112)},
    {ext(68), ext(93), ext(103), ext(113)},
    {ext(scan::kF1), ext(135), ext(137), ext(139)},
    {ext(scan::kF2), ext(136), ext(138), ext(140)},
    {ext(scan::kUp), ext(scan::kUp), ext(141), ext(152)},
    {ext(scan::kDown), ext(scan::kDown), ext(145), ext(160)},
    {ext(scan::kLeft), ext(scan::kLeft), ext(scan::kCtrlLeft), ext(155)},
    {ext(scan::kRight), ext(scan::kRight), ext(scan::kCtrlRight), ext(157)},
    {ext(scan::kHome), ext(scan::kHome), ext(scan::kCtrlHome), ext(151)},
    {ext(scan::kEnd), ext(scan::kEnd), ext(scan::kCtrlEnd), ext(159)},
    {ext(scan::kPageUp), ext(scan::kPageUp), ext(scan::kCtrlPageUp), ext(153)},
    {ext(scan::kPageDown), ext(scan::kPageDown), ext(scan::kCtrlPageDown), ext(161)},
    {ext(scan::kInsert), ext(scan::kInsert), ext(146), ext(162)},
    {ext(scan::kDelete), ext(scan::kDelete), ext(147), ext(163)},
    {chr(13), chr(13), chr(10), ext(28)},
    {chr(8), chr(8), chr(127), ext(14)},
    {chr(9), ext(15), ext(148), ext(165)},
    {chr(27), chr(27), chr(27), ext(1)},
}};
static_assert(kPcForms.size() == static_cast<std::size_t>(NamedKey::Escape) + 1);

// Where `c` stands in `keys`, a string of one character a key, or npos.
std::size_t keyIndex(std::string_view keys, std::uint8_t c) {
  return c < 0x80 ? keys.find(static_cast<char>(c)) : std::string_view::npos;
}

// The scan code of the key that types `c` (shifted or not), which Alt turns into an extended
// key; 0 for a character of no key that has an Alt code.
std::uint8_t altScanCode(std::uint8_t c) {
  static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr std::uint8_t kRowStart[] = {16, 30, 44};
  const std::uint8_t lower = (c >= 'A' && c <= 'Z') ? static_cast<std::uint8_t>(c - 'A' + 'a') : c;
  for (int row = 0; row < 3; ++row) {
    const std::size_t at = keyIndex(kRows[row], lower);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(kRowStart[row] + at);
  }
  for (std::string_view top : {"1234567890-=", "!@#$%^&*()_+"}) {
    const std::size_t at = keyIndex(top, c);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(120 + at);
  }
  static constexpr std::uint8_t kOtherCodes[] = {26, 27, 39, 40, 41, 43, 51, 52, 53};
  for (std::string_view other : {"[];'`\\,./", "{}:\"~|<>?"}) {
    const std::size_t at = keyIndex(other, c);
    if (at != std::string_view::npos) return kOtherCodes[at];
  }
  return 0;
}

// What Ctrl makes of the key that types `c`.
std::optional<KeyStroke> ctrlKey(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return chr(static_cast<std::uint8_t>(c - 'a' + 1));
  if (c >= 'A' && c <= 'Z') return chr(static_cast<std::uint8_t>(c - 'A' + 1));
  if (c == '2' || c == '@') return ext(3);
  if (c == ' ') return chr(' ');
  // The keys of [ \ ] 6 - give 27 to 31, shifted or not.
  for (std::string_view keys : {"[\\]6-", "{|}^_"}) {
    const std::size_t at = keyIndex(keys, c);
    if (at != std::string_view::npos) return chr(static_cast<std::uint8_t>(27 + at));
  }
  return std::nullopt;
}

}  // namespace

NamedKey functionKey(int number) {
  return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + number - 1);
}

char32_t pcLetterCase(char32_t typed, bool shift) {
  if (shift && typed >= U'a' && typed <= U'z') return typed - U'a' + U'A';
  if (!shift && typed >= U'A' && typed <= U'Z') return typed - U'A' + U'a';
  return typed;
}

KeyStroke pcKeyStroke(NamedKey key, KeyModifiers modifiers) {
  const PcForms& forms = kPcForms[static_cast<std::size_t>(key)];
  if (modifiers.alt) return forms.alt;
  if (modifiers.ctrl) return forms.ctrl;
  if (modifiers.shift) return forms.shift;
  return forms.plain;
}

std::optional<KeyStroke> pcCharacterKey(std::uint8_t code, KeyModifiers modifiers) {
  if (code == 0) return std::nullopt;
  if (modifiers.alt) {
    // A character of no key with an Alt code (a space, an accented letter) stands as typed.
    if (const std::uint8_t scanCode = altScanCode(code); scanCode != 0) return ext(scanCode);
  }
  if (modifiers.ctrl) return ctrlKey(code);
  return chr(code);
}

std::optional<KeyStroke> pcDigitRowKey(char digit, char32_t unshifted, KeyModifiers modifiers) {
  if (digit < '0' || digit > '9' || unshifted == 0 || unshifted == static_cast<char32_t>(digit)) {
    return std::nullopt;
  }
  if (!modifiers.shift || modifiers.ctrl || modifiers.alt) {
    return pcCharacterKey(static_cast<std::uint8_t>(digit), modifiers);
  }
  const auto code = unicodeToCp437(unshifted);
  if (!code || *code < ' ') return std::nullopt;
  return pcCharacterKey(*code, {});
}

}  // namespace zz
