/*
 * Turns SDL's key presses and typed text into the PC's keystrokes and the window's own actions.
 * One press can bring both a key event and a text event, so the two paths share the work:
 * windowKeyDown takes named keys and characters held with Ctrl or Alt, and windowTextTyped refuses
 * text under those same modifiers. Loosening one side without the other would type a character
 * twice or lose it. Nothing is kept between calls; the caller passes the modifiers each time.
 */
#include "hosts/sdl/WindowKeys.h"

#include <optional>

#include "console/Cp437.h"
#include "console/Utf8.h"
#include "hosts/pc/PcKey.h"

namespace zz {
namespace {

KeyModifiers modifiersOf(Uint16 modifiers) {
  return {.shift = (modifiers & KMOD_SHIFT) != 0,
          .ctrl = (modifiers & KMOD_CTRL) != 0,
          .alt = (modifiers & KMOD_ALT) != 0};
}

// AltGr types characters of its own; it is never the PC's Ctrl or Alt.
bool altGr(Uint16 modifiers) {
  return (modifiers & KMOD_MODE) != 0;
}

// The keypad's keys with Num Lock off: its digits and its point come as text otherwise.
std::optional<NamedKey> keypadKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_8:
      return NamedKey::Up;
    case SDLK_KP_2:
      return NamedKey::Down;
    case SDLK_KP_4:
      return NamedKey::Left;
    case SDLK_KP_6:
      return NamedKey::Right;
    case SDLK_KP_7:
      return NamedKey::Home;
    case SDLK_KP_1:
      return NamedKey::End;
    case SDLK_KP_9:
      return NamedKey::PageUp;
    case SDLK_KP_3:
      return NamedKey::PageDown;
    case SDLK_KP_0:
      return NamedKey::Insert;
    case SDLK_KP_PERIOD:
      return NamedKey::Delete;
    default:
      return std::nullopt;
  }
}

std::optional<NamedKey> namedKey(SDL_Keycode key) {
  // SDL's codes for F1 to F10 are consecutive, so F3 gives 2 + 1 = 3. F11 never gets here from
  // windowKeyDown, which takes it first.
  if (key >= SDLK_F1 && key <= SDLK_F10) return functionKey(key - SDLK_F1 + 1);
  switch (key) {
    case SDLK_F12:
      return NamedKey::F12;
    case SDLK_UP:
      return NamedKey::Up;
    case SDLK_DOWN:
      return NamedKey::Down;
    case SDLK_LEFT:
      return NamedKey::Left;
    case SDLK_RIGHT:
      return NamedKey::Right;
    case SDLK_HOME:
      return NamedKey::Home;
    case SDLK_END:
      return NamedKey::End;
    case SDLK_PAGEUP:
      return NamedKey::PageUp;
    case SDLK_PAGEDOWN:
      return NamedKey::PageDown;
    case SDLK_INSERT:
      return NamedKey::Insert;
    case SDLK_DELETE:
      return NamedKey::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return NamedKey::Enter;
    case SDLK_BACKSPACE:
      return NamedKey::Backspace;
    case SDLK_TAB:
      return NamedKey::Tab;
    case SDLK_ESCAPE:
      return NamedKey::Escape;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<KeyStroke> windowDigitRowText(SDL_Scancode pressed, std::string_view utf8,
                                            Uint16 modifiers) {
  if ((modifiers & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT)) != 0 || altGr(modifiers)) {
    return std::nullopt;
  }
  // SDL numbers the row from 1 to 9, then 0.
  if (pressed < SDL_SCANCODE_1 || pressed > SDL_SCANCODE_0 || utf8.empty()) return std::nullopt;
  // The 0 key's scancode follows 9's, so it needs its own case; the key 3 gives '1' + 2 = '3'.
  const char digit =
      pressed == SDL_SCANCODE_0 ? '0' : static_cast<char>('1' + (pressed - SDL_SCANCODE_1));
  const Utf8Unit own = readUtf8(utf8);
  if (own.length != utf8.size()) return std::nullopt;  // not one character: as it comes
  return pcDigitRowKey(digit, own.codePoint, {});
}

WindowKey windowKeyDown(SDL_Keycode key, Uint16 modifiers) {
  const KeyModifiers held = modifiersOf(modifiers);
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  // Tested before namedKey, which would turn Alt+Enter into a plain Enter stroke.
  if (key == SDLK_F11 || (enter && held.alt)) return {.action = WindowAction::ToggleFullscreen};
  // Has to precede the screenshot test, which accepts Scroll Lock whatever the modifiers.
  if ((key == SDLK_PAUSE || key == SDLK_SCROLLLOCK) && held.ctrl) {
    return {.action = WindowAction::Break};
  }
  if (key == SDLK_PRINTSCREEN || key == SDLK_SCROLLLOCK) {
    return {.action = WindowAction::Screenshot};
  }
  auto named = namedKey(key);
  // With Num Lock on, the keypad's digits fall through to None here and arrive as text instead.
  if (!named && (modifiers & KMOD_NUM) == 0) named = keypadKey(key);
  if (named) {
    return {.action = WindowAction::Key, .key = pcKeyStroke(*named, held)};
  }
  // Only printable ASCII key codes pass. With AltGr held the character is left to the text event,
  // even if Ctrl or Alt is reported too.
  if ((held.ctrl || held.alt) && !altGr(modifiers) && key >= ' ' && key < 0x7F) {
    const auto code =
        static_cast<std::uint8_t>(pcLetterCase(static_cast<char32_t>(key), held.shift));
    if (const auto stroke = pcCharacterKey(code, held)) {
      return {.action = WindowAction::Key, .key = *stroke};
    }
  }
  return {};
}

std::vector<KeyStroke> windowTextTyped(std::string_view utf8, Uint16 modifiers) {
  std::vector<KeyStroke> keys;
  const KeyModifiers held = modifiersOf(modifiers);
  if ((held.ctrl || held.alt) && !altGr(modifiers)) return keys;
  for (const char32_t codePoint : decodeUtf8(utf8)) {
    const auto code = unicodeToCp437(pcLetterCase(codePoint, held.shift));
    // A character without a code, or a control code, is skipped alone; the rest of the text is
    // still typed.
    if (!code || *code < ' ') continue;
    // No modifiers are passed: Shift has already had its effect on the character.
    if (const auto stroke = pcCharacterKey(*code, {})) keys.push_back(*stroke);
  }
  return keys;
}

}  // namespace zz
