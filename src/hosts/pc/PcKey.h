#pragma once

#include <cstdint>
#include <optional>

#include "console/Keyboard.h"

namespace zz {

// The PC keys that a host names rather than types: their codes depend on the modifiers held.
enum class NamedKey : std::uint8_t {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  Enter,
  Backspace,
  Tab,
  Escape,
};

// F`number`, `number` from 1 to 12.
NamedKey functionKey(int number);

// The modifier keys held down with a key.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  friend bool operator==(const KeyModifiers&, const KeyModifiers&) = default;
};

// A letter (a to z, A to Z) as the PC's key types it: in lower case, or in upper case with
// Shift, whatever case the host's own Caps Lock gave it. The console keeps the PC's Caps Lock on
// and turns it round from there. Any other character is returned as it is.
char32_t pcLetterCase(char32_t typed, bool shift);

// The keystroke the PC keyboard gives for `key`. Alt has the first say, then Ctrl, then
// Shift, as on the PC. Plain F11 and F12 give F1's and F2's codes: hosts offer them as second
// keys for F1 and F2, which terminals and desktops often keep for themselves.
KeyStroke pcKeyStroke(NamedKey key, KeyModifiers modifiers);

// The keystroke of the key that types `code` (code page 437, 1 to 255, as typed: Shift is
// already in it, 'A' or '!'). Alt gives the extended code of the key, if the PC has one; Ctrl
// gives the control codes (1 to 26 for the letters, 27 to 31 for [ \ ] ^ _, Ctrl+2 the
// extended key 3). Nothing when the PC gives nothing, as for Ctrl with a digit other than 2
// or 6.
std::optional<KeyStroke> pcCharacterKey(std::uint8_t code, KeyModifiers modifiers);

// The key of the digit row marked `digit` ('0' to '9'), by its place on the keyboard, whose
// character without Shift in the layout is `unshifted` (0 where the host cannot tell). Where
// that row's digits take Shift (French keyboards: "& é \" ' ( - è _ ç à"), the PC's Caps Lock,
// which the game keeps on, locks the row's shift as it does the letters': the key types its
// digit, and with Shift its own character (é), as Shift gives a lower-case letter; Ctrl and
// Alt give the digit's PC codes. So a child gets 1 from the key marked "& 1". Nothing where
// the row types digits anyway, or the character is unknown: the layout's text stands.
std::optional<KeyStroke> pcDigitRowKey(char digit, char32_t unshifted, KeyModifiers modifiers);

}  // namespace zz
