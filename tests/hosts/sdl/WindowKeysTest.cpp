#include <gtest/gtest.h>

#include "hosts/pc/PcKey.h"
#include "hosts/sdl/WindowKeys.h"

namespace zz {
namespace {

KeyStroke character(std::uint8_t code) {
  return *pcCharacterKey(code, {});
}

TEST(WindowKeys, TextBecomesCodePage437WithLettersAsTypedWithoutCapsLock) {
  struct Case {
    const char* text;
    Uint16 modifiers;
    std::vector<std::uint8_t> codes;
  };
  const Case cases[] = {
      {"\xC3\xA9", KMOD_NONE, {130}},  // é
      {"\xC3\xA0", KMOD_NONE, {133}},  // à
      {"a", KMOD_NONE, {'a'}},         // the console's Caps Lock makes it a capital
      {"A", KMOD_CAPS, {'a'}},         // the desktop's Caps Lock counts for nothing
      {"A", KMOD_LSHIFT, {'A'}},       // Shift: the console makes it lower case
      {"a", KMOD_RSHIFT | KMOD_CAPS, {'A'}},
      {"7 ?", KMOD_NONE, {'7', ' ', '?'}},
      {"\xE2\x82\xAC", KMOD_NONE, {}},  // € : no such code on the PC
      {"\xC3", KMOD_NONE, {}},          // a cut sequence
      {"c", KMOD_LCTRL, {}},            // taken as Ctrl+C by the key press
      {"@", KMOD_MODE, {'@'}},          // AltGr types
  };
  for (const Case& c : cases) {
    std::vector<KeyStroke> expected;
    for (const std::uint8_t code : c.codes) expected.push_back(character(code));
    EXPECT_EQ(windowTextTyped(c.text, c.modifiers), expected) << c.text;
  }
}

TEST(WindowKeys, KeyPressesGiveNamedKeysControlKeysBreakAndFullscreen) {
  const auto key = [](KeyStroke stroke) {
    return WindowKey{.action = WindowAction::Key, .key = stroke};
  };
  const WindowKey fullscreen{.action = WindowAction::ToggleFullscreen};
  EXPECT_EQ(windowKeyDown(SDLK_F1, KMOD_NONE), key(pcKeyStroke(NamedKey::F1, {})));
  EXPECT_EQ(windowKeyDown(SDLK_F1, KMOD_LSHIFT), key(pcKeyStroke(NamedKey::F1, {.shift = true})));
  EXPECT_EQ(windowKeyDown(SDLK_END, KMOD_RCTRL), key(pcKeyStroke(NamedKey::End, {.ctrl = true})));
  EXPECT_EQ(windowKeyDown(SDLK_KP_ENTER, KMOD_NONE), key(pcKeyStroke(NamedKey::Enter, {})));
  EXPECT_EQ(windowKeyDown(SDLK_BACKSPACE, KMOD_NONE), key(pcKeyStroke(NamedKey::Backspace, {})));
  EXPECT_EQ(windowKeyDown(SDLK_KP_1, KMOD_NONE), key(pcKeyStroke(NamedKey::End, {})));
  EXPECT_EQ(windowKeyDown(SDLK_KP_1, KMOD_NUM), WindowKey{});  // a digit, typed as text
  EXPECT_EQ(windowKeyDown(SDLK_c, KMOD_LCTRL), key(KeyStroke{.code = 3}));
  EXPECT_EQ(windowKeyDown(SDLK_a, KMOD_LALT), key(*pcCharacterKey('a', {.alt = true})));
  EXPECT_EQ(windowKeyDown(SDLK_F11, KMOD_NONE), fullscreen);
  EXPECT_EQ(windowKeyDown(SDLK_RETURN, KMOD_LALT), fullscreen);
  EXPECT_EQ(windowKeyDown(SDLK_PAUSE, KMOD_LCTRL), WindowKey{.action = WindowAction::Break});
  EXPECT_EQ(windowKeyDown(SDLK_SCROLLLOCK, KMOD_RCTRL), WindowKey{.action = WindowAction::Break});
  // Plain characters come as text; a lone Pause is no key of the game.
  EXPECT_EQ(windowKeyDown(SDLK_a, KMOD_NONE), WindowKey{});
  EXPECT_EQ(windowKeyDown(SDLK_PAUSE, KMOD_NONE), WindowKey{});
}

// The text that follows a press of a digit row's key: on a French keyboard, "&" from the "& 1"
// key types 1, as on the PC whose Caps Lock the game keeps on; with Shift, Ctrl, Alt or AltGr,
// on a QWERTY row, or from other keys, the text is typed as it comes.
TEST(WindowKeys, TheDigitRowTypesDigitsByItsPlace) {
  EXPECT_EQ(windowDigitRowText(SDL_SCANCODE_1, "&", KMOD_NONE), character('1'));
  EXPECT_EQ(windowDigitRowText(SDL_SCANCODE_2, "\xC3\xA9", KMOD_CAPS), character('2'));  // é
  EXPECT_EQ(windowDigitRowText(SDL_SCANCODE_0, "\xC3\xA0", KMOD_NUM), character('0'));   // à
  EXPECT_EQ(windowDigitRowText(SDL_SCANCODE_1, "1", KMOD_LSHIFT), std::nullopt);
  EXPECT_EQ(windowDigitRowText(SDL_SCANCODE_1, "1", KMOD_NONE), std::nullopt);  // QWERTY
  EXPECT_EQ(windowDigitRowText(SDL_SCANCODE_0, "@", KMOD_MODE), std::nullopt);  // AltGr
  EXPECT_EQ(windowDigitRowText(SDL_SCANCODE_KP_1, "1", KMOD_NUM), std::nullopt);
  EXPECT_EQ(windowDigitRowText(SDL_SCANCODE_Q, "a", KMOD_NONE), std::nullopt);
  EXPECT_EQ(windowDigitRowText(SDL_SCANCODE_UNKNOWN, "&", KMOD_NONE), std::nullopt);
  EXPECT_EQ(windowDigitRowText(SDL_SCANCODE_1, "", KMOD_NONE), std::nullopt);
}

}  // namespace
}  // namespace zz
