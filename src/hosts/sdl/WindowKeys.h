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

// A key of the digit row, by its place (`scanCode`) and its character without Shift (`key`,
// SDL's key code), as the PC with its Caps Lock on types it (pcDigitRowKey). Nothing for other
// keys, with AltGr, or where the row types digits anyway: their text is typed as it comes.
std::optional<KeyStroke> windowDigitRowKey(SDL_Scancode scanCode, SDL_Keycode key,
                                           Uint16 modifiers);

// The characters of a text typed (UTF-8), as the PC's keys. The window is a PC whose Caps Lock
// the game forces on, whatever the desktop's lock: a letter comes in lower case, or in upper
// case with Shift, and the console's lock turns it round. Characters the PC has no code for are
// dropped; so is text typed with Ctrl or Alt, already taken as a key.
std::vector<KeyStroke> windowTextTyped(std::string_view utf8, Uint16 modifiers);

}  // namespace zz
