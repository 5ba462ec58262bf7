#include <gtest/gtest.h>

#include <utility>

#include "hosts/pc/PcKey.h"
#include "hosts/web/PageProtocol.h"
#include "hosts/web/WebKeys.h"

namespace zz {
namespace {

constexpr WebModifiers kNone{};
constexpr WebModifiers kShift{.shift = true};
constexpr WebModifiers kCtrl{.ctrl = true};
constexpr WebModifiers kAlt{.alt = true};
// Windows reports AltGr as Ctrl and Alt held together.
constexpr WebModifiers kAltGraph{.ctrl = true, .alt = true, .altGraph = true};

struct Case {
  const char* key;
  WebModifiers modifiers;
  WebKey expected;
};

WebKey typed(std::uint8_t code, bool preventDefault = true) {
  return {.action = WebAction::Key, .key = characterKey(code), .preventDefault = preventDefault};
}

WebKey extended(std::uint8_t scanCode, bool preventDefault = true) {
  return {.action = WebAction::Key, .key = extendedKey(scanCode), .preventDefault = preventDefault};
}

TEST(WebKeys, CharactersArriveAsCodePage437WithLettersAsOnThePc) {
  const Case cases[] = {
      {"a", kNone, typed('a')},         // the console's Caps Lock makes it a capital
      {"A", kNone, typed('a')},         // the device's own Caps Lock counts for nothing
      {"A", kShift, typed('A')},        // Shift: the console makes it lower case
      {"\xC3\xA9", kNone, typed(130)},  // é
      {"\xC3\xA0", kNone, typed(133)},  // à
      {"\xC3\xA7", kNone, typed(135)},  // ç
      {" ", kNone, typed(' ')},         // kept from scrolling the page
      {"7", kNone, typed('7')},
      {"@", kAltGraph, typed('@')},  // AltGr types, whatever else it reports
      {"\xE2\x82\xAC", kNone, {}},   // € : no such code on the PC
      {"\xC3", kNone, {}},           // a cut sequence
      {"Dead", kNone, {}},           // a dead key: its letter comes with the next key
      {"Unidentified", kNone, {}},
      {"CapsLock", kNone, {}},  // as in the window: the lock stays the game's
  };
  for (const Case& c : cases) EXPECT_EQ(webKeyDown(c.key, c.modifiers), c.expected) << c.key;
}

// The digit row by its keys' places (the event's code "Digit1") and their characters without
// Shift: an AZERTY keyboard's "& 1" key types 1 and its "é 2" key é with Shift, as on the PC
// whose Caps Lock the game keeps on; Ctrl and Alt give the PC's codes and leave the browser its
// tab shortcuts; a QWERTY row, AltGr, or a character the page cannot tell type as they come.
TEST(WebKeys, TheDigitRowTypesDigitsByItsPlace) {
  EXPECT_EQ(webKeyDown("&", kNone, '1', U'&'), typed('1'));
  EXPECT_EQ(webKeyDown("\xC3\xA0", kNone, '0', U'à'), typed('0'));
  EXPECT_EQ(webKeyDown("2", kShift, '2', U'é'), typed(130));
  EXPECT_EQ(webKeyDown("2", kShift, '2', 0), typed('2'));     // no layout map in this browser
  EXPECT_EQ(webKeyDown("!", kShift, '1', U'1'), typed('!'));  // QWERTY
  EXPECT_EQ(webKeyDown("@", kAltGraph, '0', U'à'), typed('@'));
  EXPECT_EQ(webKeyDown("&", kAlt, '1', U'&'), extended(120, false));
  EXPECT_EQ(webKeyDown("\xC3\xA9", kCtrl, '2', U'é'), extended(3, false));  // the PC's Ctrl+2
}

TEST(WebKeys, NamedKeysAreThePcsAndOnlyTheGamesKeysAreKeptFromTheBrowser) {
  const Case cases[] = {
      {"F1", kNone, extended(59)},  // the browser's help stays shut
      {"F2", kNone, extended(60)},
      {"Backspace", kNone, typed(8)},  // no going back a page
      {"Enter", kNone, typed(13)},
      {"Tab", kNone, typed(9)},
      {"Escape", kNone, typed(27)},
      {"ArrowLeft", kNone, extended(75)},
      {"End", kCtrl, extended(117)},  // the name entry's Ctrl+End
      {"Delete", kNone, extended(83)},
      {"Insert", kNone, extended(82)},
      {"F1", kShift, extended(84)},
      // The browser's own keys reach the game, which drops them, and still do their work.
      {"F5", kNone, extended(63, false)},
      {"PageDown", kCtrl, extended(118, false)},  // the next tab
      {"Tab", kCtrl, {.action = WebAction::Key, .key = pcKeyStroke(NamedKey::Tab, {.ctrl = true})}},
      // F11 and F12 are the browser's full screen and tools: never the game's F1 and F2.
      {"F11", kNone, {}},
      {"F12", kNone, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(webKeyDown(c.key, c.modifiers), c.expected) << c.key;
}

TEST(WebKeys, CtrlAndAltGiveThePcsCodesButLeaveTheBrowserItsShortcuts) {
  const Case cases[] = {
      {"w", kCtrl, typed(23, false)},             // Ctrl+W still closes the tab
      {"c", kCtrl, typed(3, false)},              // the PC's Ctrl+C, which stops the name entry
      {"C", kCtrl, typed(3, false)},              // with the device's Caps Lock on
      {"ArrowLeft", kAlt, extended(155, false)},  // Alt+Left goes back
      {"Pause", kCtrl, {.action = WebAction::Break, .preventDefault = true}},
      {"Cancel", kCtrl, {.action = WebAction::Break, .preventDefault = true}},
      {"ScrollLock", kCtrl, {.action = WebAction::Break, .preventDefault = true}},
      {"Pause", kNone, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(webKeyDown(c.key, c.modifiers), c.expected) << c.key;
}

// Each bit the page sends is its own modifier, AltGr among them; a bit of no modifier is dropped.
TEST(WebKeys, ModifierBitsAreTheirOwnModifiers) {
  const std::pair<int, WebModifiers> cases[] = {
      {0, kNone},
      {kPageShiftBit, kShift},
      {kPageCtrlBit, kCtrl},
      {kPageAltBit, kAlt},
      {kPageCtrlBit | kPageAltBit | kPageAltGraphBit, kAltGraph},
      {kPageShiftBit | 64, kShift},
  };
  for (const auto& [bits, modifiers] : cases)
    EXPECT_EQ(webModifiersFromBits(bits), modifiers) << bits;
}

}  // namespace
}  // namespace zz
