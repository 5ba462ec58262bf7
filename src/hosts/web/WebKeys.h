#pragma once

#include <string_view>

#include "console/Keyboard.h"

namespace zz {

// The modifier keys a page's key event says were held.
struct WebModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // AltGr types characters of its own (é, @, € on many layouts); it is never the PC's Ctrl
  // or Alt, though some systems report Ctrl and Alt with it.
  bool altGraph = false;

  friend bool operator==(const WebModifiers&, const WebModifiers&) = default;
};

// The modifiers of the bits the page sends with a key (kPageShiftBit and the others of
// PageProtocol.h); bits it does not know are ignored.
WebModifiers webModifiersFromBits(int bits);

// What a key pressed in the page does.
enum class WebAction { None, Key, Break };

struct WebKey {
  WebAction action = WebAction::None;
  KeyStroke key{};
  // Whether the browser's own use of the key is to be kept from it: only for the keys the game
  // takes and the browser would otherwise act on (F1 opens help, Backspace goes back, the
  // blank and the arrows scroll), never for its shortcuts with Ctrl or Alt (Ctrl+W, Alt+Left).
  bool preventDefault = false;

  friend bool operator==(const WebKey&, const WebKey&) = default;
};

// A key pressed, by the `key` of the page's keydown event ("F1", "ArrowLeft", "é", " ") and
// the modifiers held, as the PC's key, a letter by Shift whatever the device's own lock
// (pcLetterCase). Characters the PC has no code for are dropped; so are F11 and F12, which the
// browser keeps for full screen and its tools.
// `digitRow` is the digit ('0' to '9') when the key is one of the digit row's by its place (the
// event's `code` "Digit1"), else 0, and `unshifted` its character without Shift where the page
// knows it (the key itself without Shift, else the keyboard's layout map), else 0: that row
// types as the PC with its Caps Lock on types it (pcDigitRowKey).
WebKey webKeyDown(std::string_view key, WebModifiers modifiers, char digitRow = 0,
                  char32_t unshifted = 0);

}  // namespace zz
