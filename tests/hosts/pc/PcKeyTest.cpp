#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "hosts/pc/PcKey.h"

namespace zz {
namespace {

KeyStroke ext(std::uint8_t scanCode) {
  return extendedKey(scanCode);
}
KeyStroke ch(std::uint8_t code) {
  return characterKey(code);
}

constexpr KeyModifiers kPlain{};
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kCtrl{.ctrl = true};
constexpr KeyModifiers kAlt{.alt = true};

struct NamedCase {
  NamedKey key;
  KeyStroke plain, shift, ctrl, alt;
};

// The PC keyboard's codes for every named key and modifier.
std::vector<NamedCase> namedCases() {
  std::vector<NamedCase> cases;
  // F1 to F10: 59 to 68, Shift 84 to 93, Ctrl 94 to 103, Alt 104 to 113.
  for (int n = 1; n <= 10; ++n) {
    const auto i = static_cast<std::uint8_t>(n - 1);
    cases.push_back({functionKey(n), ext(59 + i), ext(84 + i), ext(94 + i), ext(104 + i)});
  }
  const std::vector<NamedCase> others = {
      // F11 and F12 are F1's and F2's second keys; modified, they have codes of their own.
      {NamedKey::F11, ext(59), ext(135), ext(137), ext(139)},
      {NamedKey::F12, ext(60), ext(136), ext(138), ext(140)},
      {NamedKey::Up, ext(72), ext(72), ext(141), ext(152)},
      {NamedKey::Down, ext(80), ext(80), ext(145), ext(160)},
      {NamedKey::Left, ext(75), ext(75), ext(115), ext(155)},
      {NamedKey::Right, ext(77), ext(77), ext(116), ext(157)},
      {NamedKey::Home, ext(71), ext(71), ext(119), ext(151)},
      {NamedKey::End, ext(79), ext(79), ext(117), ext(159)},
      {NamedKey::PageUp, ext(73), ext(73), ext(132), ext(153)},
      {NamedKey::PageDown, ext(81), ext(81), ext(118), ext(161)},
      {NamedKey::Insert, ext(82), ext(82), ext(146), ext(162)},
      {NamedKey::Delete, ext(83), ext(83), ext(147), ext(163)},
      {NamedKey::Enter, ch(13), ch(13), ch(10), ext(28)},
      {NamedKey::Backspace, ch(8), ch(8), ch(127), ext(14)},
      {NamedKey::Tab, ch(9), ext(15), ext(148), ext(165)},
      {NamedKey::Escape, ch(27), ch(27), ch(27), ext(1)},
  };
  cases.insert(cases.end(), others.begin(), others.end());
  return cases;
}

TEST(PcKeyTest, NamedKeysGiveThePcCodesOfEachModifier) {
  const std::vector<NamedCase> cases = namedCases();
  ASSERT_EQ(cases.size(), static_cast<std::size_t>(NamedKey::Escape) + 1);
  for (const NamedCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    EXPECT_EQ(pcKeyStroke(c.key, kPlain), c.plain);
    EXPECT_EQ(pcKeyStroke(c.key, kShift), c.shift);
    EXPECT_EQ(pcKeyStroke(c.key, kCtrl), c.ctrl);
    EXPECT_EQ(pcKeyStroke(c.key, kAlt), c.alt);
    // Held together, Alt has the first say, then Ctrl.
    EXPECT_EQ(pcKeyStroke(c.key, {.shift = true, .ctrl = true}), c.ctrl);
    EXPECT_EQ(pcKeyStroke(c.key, {.ctrl = true, .alt = true}), c.alt);
    EXPECT_EQ(pcKeyStroke(c.key, {.shift = true, .ctrl = true, .alt = true}), c.alt);
  }
}

TEST(PcKeyTest, CharactersWithModifiers) {
  struct Case {
    std::uint8_t code;
    KeyModifiers modifiers;
    std::optional<KeyStroke> expected;
  };
  const std::vector<Case> table = {
      // As typed, Shift already in the character.
      {'a', kPlain, ch('a')},
      {'A', kShift, ch('A')},
      {130, kPlain, ch(130)},  // é
      {0, kPlain, std::nullopt},
      // Alt: the scan code of the key, by the QWERTY rows and the top row.
      {'q', kAlt, ext(16)},
      {'P', kAlt, ext(25)},
      {'a', kAlt, ext(30)},
      {'L', kAlt, ext(38)},
      {'z', kAlt, ext(44)},
      {'m', kAlt, ext(50)},
      {'1', kAlt, ext(120)},
      {'!', kAlt, ext(120)},
      {'0', kAlt, ext(129)},
      {'-', kAlt, ext(130)},
      {'+', kAlt, ext(131)},
      {'[', kAlt, ext(26)},
      {'}', kAlt, ext(27)},
      {';', kAlt, ext(39)},
      {'"', kAlt, ext(40)},
      {'`', kAlt, ext(41)},
      {'\\', kAlt, ext(43)},
      {'<', kAlt, ext(51)},
      {'.', kAlt, ext(52)},
      {'?', kAlt, ext(53)},
      {'O', kAlt, ext(24)},
      {' ', kAlt, ch(' ')},  // no Alt code: the character stands
      {130, kAlt, ch(130)},
      // Ctrl: the control codes.
      {'a', kCtrl, ch(1)},
      {'Z', kCtrl, ch(26)},
      {'m', kCtrl, ch(13)},
      {'2', kCtrl, ext(3)},
      {'@', kCtrl, ext(3)},
      {'[', kCtrl, ch(27)},
      {'\\', kCtrl, ch(28)},
      {'}', kCtrl, ch(29)},
      {'6', kCtrl, ch(30)},
      {'^', kCtrl, ch(30)},
      {'-', kCtrl, ch(31)},
      {'_', kCtrl, ch(31)},
      {' ', kCtrl, ch(' ')},
      {'1', kCtrl, std::nullopt},
      {';', kCtrl, std::nullopt},
      {130, kCtrl, std::nullopt},
      // Alt before Ctrl.
      {'a', {.ctrl = true, .alt = true}, ext(30)},
      {'2', {.ctrl = true, .alt = true}, ext(121)},
  };
  for (const Case& c : table) {
    EXPECT_EQ(pcCharacterKey(c.code, c.modifiers), c.expected)
        << int{c.code} << " shift " << c.modifiers.shift << " ctrl " << c.modifiers.ctrl << " alt "
        << c.modifiers.alt;
  }
}

// The digit row by the place of its keys: on a French layout, as the PC's Caps Lock locks its
// shift, the digits, and with Shift the keys' own characters; Ctrl and Alt the digits' codes.
// Where the row types digits anyway, or its character is unknown, the layout's text stands.
TEST(PcKeyTest, TheDigitRowTypesItsDigitsAsWithCapsLockOnAFrenchPc) {
  struct Case {
    char digit;
    char32_t unshifted;
    KeyModifiers modifiers;
    std::optional<KeyStroke> expected;
  };
  const std::vector<Case> table = {
      {'1', U'&', kPlain, ch('1')},      {'2', U'é', kPlain, ch('2')},
      {'0', U'à', kPlain, ch('0')},      {'2', U'é', kShift, ch(130)},
      {'0', U'à', kShift, ch(133)},      {'1', U'&', kShift, ch('&')},
      {'1', U'&', kAlt, ext(120)},       {'2', U'é', kCtrl, ext(3)},
      {'1', U'1', kPlain, std::nullopt},  // QWERTY: the row types digits anyway
      {'1', U'1', kShift, std::nullopt},  // and Shift its own (!)
      {'2', 0, kShift, std::nullopt},     // unknown: the layout's text
      {'5', U'€', kShift, std::nullopt},  // no such code on the PC: the layout's text
  };
  for (const Case& c : table) {
    EXPECT_EQ(pcDigitRowKey(c.digit, c.unshifted, c.modifiers), c.expected)
        << c.digit << " shift " << c.modifiers.shift;
  }
}

TEST(PcKeyTest, EveryLetterHasItsOwnAltCodeInEitherCase) {
  std::vector<std::uint8_t> seen;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const auto lower = pcCharacterKey(static_cast<std::uint8_t>(letter), kAlt);
    const auto upper = pcCharacterKey(static_cast<std::uint8_t>(letter - 'a' + 'A'), kAlt);
    ASSERT_TRUE(lower.has_value()) << letter;
    EXPECT_EQ(lower, upper) << letter;
    EXPECT_EQ(lower->code, 0) << letter;
    const std::uint8_t scanCode = lower->scanCode;
    EXPECT_TRUE((scanCode >= 16 && scanCode <= 25) || (scanCode >= 30 && scanCode <= 38) ||
                (scanCode >= 44 && scanCode <= 50))
        << letter << " " << int{scanCode};
    EXPECT_EQ(std::count(seen.begin(), seen.end(), scanCode), 0) << letter;
    seen.push_back(scanCode);
  }
}

// Only the letters change: the characters beside their two ranges stay as they are.
TEST(PcKeyTest, ALetterTakesItsCaseFromShiftAlone) {
  const std::u32string typed = U"aAzZ@[`{1é";
  std::u32string plain, shifted;
  for (const char32_t c : typed) {
    plain += pcLetterCase(c, false);
    shifted += pcLetterCase(c, true);
  }
  EXPECT_EQ(plain, U"aazz@[`{1é");
  EXPECT_EQ(shifted, U"AAZZ@[`{1é");
}

}  // namespace
}  // namespace zz
