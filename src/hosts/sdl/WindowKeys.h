#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "console/Keyboard.h"

namespace zz {

// What a key pressed in the window does.
enum class WindowAction { None, Key, Break, ToggleFullscreen, Screenshot };

struct WindowKey {
  WindowAction action = WindowAction::None;
  KeyStroke key{};

  friend bool operator==(const WindowKey&, const WindowKey&) = default;
};

// A key pressed, by its SDL key code and the modifiers held: the PC's named keys, the keys
// typed with Ctrl or Alt (which SDL gives no text for), the break, the fullscreen toggle
// (F11, Alt+Enter) and the screenshot (Print Screen, or Scroll Lock where the desktop takes
// Print Screen for itself; the game uses neither). Plain characters come as text instead: None.
WindowKey windowKeyDown(SDL_Keycode key, Uint16 modifiers);

// The text typed by a press of the key `pressed`, when that key is one of the digit row's:
// without Shift the text is the key's own character, and the row types as the PC with its Caps
// Lock on types it (pcDigitRowKey): the digit where the layout's character is another (& on a
// French keyboard's 1). Nothing for other keys, with Shift or AltGr (SDL cannot tell the key's
// own character then), or where the row types digits anyway: the text is typed as it comes.
// (SDL's key codes cannot tell it either: it gives the row the digits' codes on every layout,
// which is what Ctrl and Alt with these keys need.)
std::optional<KeyStroke> windowDigitRowText(SDL_Scancode pressed, std::string_view utf8,
                                            Uint16 modifiers);

// The characters of a text typed (UTF-8), as the PC's keys, letters by Shift whatever the
// desktop's lock (pcLetterCase). Characters the PC has no code for are dropped; so is text typed
// with Ctrl or Alt, already taken as a key.
std::vector<KeyStroke> windowTextTyped(std::string_view utf8, Uint16 modifiers);

}  // namespace zz
