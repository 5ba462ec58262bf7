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

}  // namespace zz
