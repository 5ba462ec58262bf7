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
};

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
// the modifiers held, as the PC's key. The page is a PC whose Caps Lock the game forces on,
// whatever the device's own lock: a letter comes in lower case, or in upper case with Shift,
// and the console's lock turns it round. Characters the PC has no code for are dropped; so
// are F11 and F12, which the browser keeps for full screen and its tools.
WebKey webKeyDown(std::string_view key, WebModifiers modifiers);

}  // namespace zz
