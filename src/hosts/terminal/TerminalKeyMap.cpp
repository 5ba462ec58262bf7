#include "hosts/terminal/TerminalKeyMap.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "console/Cp437.h"
#include "hosts/pc/PcKey.h"

namespace zz {
namespace {

using Kind = TerminalToken::Kind;

// xterm's modifier parameter is 1 + these bits.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;

// The keyboard protocol's modifiers, value - 1; the lock states beside them are not keys.
constexpr int kProtocolShift = 1;
constexpr int kProtocolAlt = 2;
constexpr int kProtocolCtrl = 4;
constexpr int kProtocolMeta = 32;
constexpr int kReleased = 3;  // the event type of a key let go

constexpr std::uint8_t kCtrlBackslash = 0x1c;  // the player's Ctrl+Break

template <typename Key, typename Value, std::size_t size>
std::optional<Value> lookUp(const std::array<std::pair<Key, Value>, size>& table, Key key) {
  for (const auto& [entry, value] : table) {
    if (entry == key) return value;
  }
  return std::nullopt;
}

// The control bytes that the terminal's own keys send, with Alt (after Esc) or without.
constexpr std::array<std::pair<char32_t, NamedKey>, 4> kControlKeys{{
    {0x08, NamedKey::Backspace},
    {0x7f, NamedKey::Backspace},  // the terminal's Backspace, whichever byte
    {0x09, NamedKey::Tab},
    {0x0d, NamedKey::Enter},
}};

// The finals of CSI 1 ; m x and SS3 x (and of the older CSI m x).
constexpr std::array<std::pair<char, NamedKey>, 10> kLetterFinals{{
    {'A', NamedKey::Up},
    {'B', NamedKey::Down},
    {'C', NamedKey::Right},
    {'D', NamedKey::Left},
    {'H', NamedKey::Home},
    {'F', NamedKey::End},
    {'P', NamedKey::F1},
    {'Q', NamedKey::F2},
    {'R', NamedKey::F3},
    {'S', NamedKey::F4},
}};

// rxvt's modified arrows, lower-case finals: Shift after CSI, Ctrl after SS3.
constexpr std::array<std::pair<char, NamedKey>, 4> kRxvtArrowFinals{{
    {'a', NamedKey::Up},
    {'b', NamedKey::Down},
    {'c', NamedKey::Right},
    {'d', NamedKey::Left},
}};

// The Linux console's F1 to F5, ESC [ [ A to ESC [ [ E: the function key at the final's place.
constexpr std::string_view kLinuxFunctionFinals = "ABCDE";

// The numeric keypad in application mode, SS3 x: what the key types, at the same place.
constexpr std::string_view kKeypadFinals = "pqrstuvwxyMjklmnoX";
constexpr std::string_view kKeypadTyped = "0123456789\r*+,-./=";
static_assert(kKeypadFinals.size() == kKeypadTyped.size());

// The finals of CSI n ~ and rxvt's forms of it, which hold Ctrl and Shift.
constexpr std::array<std::pair<char, int>, 4> kNumberedFinals{{
    {'~', 0},
    {'^', kCtrl},
    {'$', kShift},
    {'@', kCtrl | kShift},
}};

// CSI n ~: the key numbered n.
constexpr std::array<std::pair<int, NamedKey>, 20> kNumberedKeys{
    {{1, NamedKey::Home},   {2, NamedKey::Insert},   {3, NamedKey::Delete}, {4, NamedKey::End},
     {5, NamedKey::PageUp}, {6, NamedKey::PageDown}, {7, NamedKey::Home},   {8, NamedKey::End},
     {11, NamedKey::F1},    {12, NamedKey::F2},      {13, NamedKey::F3},    {14, NamedKey::F4},
     {15, NamedKey::F5},    {17, NamedKey::F6},      {18, NamedKey::F7},    {19, NamedKey::F8},
     {20, NamedKey::F9},    {21, NamedKey::F10},     {23, NamedKey::F11},   {24, NamedKey::F12}}};

// Shifted function keys, sent as the higher function keys of a VT220 keyboard: in order from
// Shift+F3 on VT220 and rxvt, from Shift+F1 on the Linux console.
constexpr std::array<int, 8> kShiftedNumbers{25, 26, 28, 29, 31, 32, 33, 34};
constexpr int kVt220FirstShifted = 3;
constexpr int kLinuxFirstShifted = 1;

// The keyboard protocol's codes, CSI code u, for the keys that type no character.
constexpr int kCapsLockCode = 57358;
constexpr int kPauseCode = 57362;
constexpr std::array<std::pair<int, NamedKey>, 6> kProtocolNamedKeys{{
    {13, NamedKey::Enter},
    {57414, NamedKey::Enter},  // the keypad's
    {9, NamedKey::Tab},
    {8, NamedKey::Backspace},
    {127, NamedKey::Backspace},
    {27, NamedKey::Escape},
}};
// The keypad's keys from 57399 on: its digits, then . / * - + (Enter, above) = ,
constexpr int kKeypadFirstCode = 57399;
constexpr std::string_view kKeypadCodeTyped = "0123456789./*-+\r=,";
// Its cursor keys from 57417 on.
constexpr int kKeypadCursorCode = 57417;
constexpr std::array<NamedKey, 10> kKeypadCursorKeys{
    NamedKey::Left,     NamedKey::Right, NamedKey::Up,  NamedKey::Down,   NamedKey::PageUp,
    NamedKey::PageDown, NamedKey::Home,  NamedKey::End, NamedKey::Insert, NamedKey::Delete};
// The rest of the private use area: modifier keys, media keys..., nothing the PC has.
constexpr int kPrivateUseStart = 0xe000;
constexpr int kPrivateUseEnd = 0xf900;

KeyEvent key(KeyStroke stroke) {
  return {KeyEvent::Kind::Key, stroke, {}};
}

KeyEvent event(KeyEvent::Kind kind) {
  return {kind, {}, {}};
}

KeyEvent namedKey(NamedKey named, int modifiers) {
  return key(pcKeyStroke(named, {.shift = (modifiers & kShift) != 0,
                                 .ctrl = (modifiers & kCtrl) != 0,
                                 .alt = (modifiers & (kAlt | kMeta)) != 0}));
}

// A character typed with these modifiers; nothing when the PC gives no key for it.
std::optional<KeyEvent> typedKey(std::uint8_t code, KeyModifiers modifiers) {
  if (const auto stroke = pcCharacterKey(code, modifiers)) return key(*stroke);
  return std::nullopt;
}

// A character as the PC keyboard would give it, after Esc (`alt`) or not. A control byte is
// Ctrl with the character 64 above it (1 is Ctrl+A, 0 Ctrl+@), except the ones the terminal's
// own keys send; after Esc those of the letters are Ctrl+Alt, the others mean what they mean
// without it.
std::optional<KeyEvent> characterKey(char32_t c, bool alt) {
  if (c == kCtrlBackslash) return event(KeyEvent::Kind::Break);
  if (const auto named = lookUp(kControlKeys, c)) return namedKey(*named, alt ? kAlt : 0);
  if (c < 0x20) {
    const auto letter = static_cast<std::uint8_t>(c + 0x40);
    if (alt && c >= 1 && c <= 26) return typedKey(letter, {.ctrl = true, .alt = true});
    return typedKey(letter, {.ctrl = true});
  }
  // Shift and the player's Caps Lock look alike here: the letter comes as its unshifted key.
  const std::optional<std::uint8_t> code = unicodeToCp437(pcLetterCase(c, false));
  if (!code) return std::nullopt;
  return typedKey(*code, {.alt = alt});
}

// A key of the keyboard protocol, CSI code[:shifted] ; modifiers[:event] u.
std::optional<KeyEvent> protocolKey(const SequenceParameters& parameters) {
  if (parameters.subAt(1) == kReleased) return std::nullopt;
  const int code = parameters.at(0, 0);
  const int bits = parameters.at(1, 1) - 1;
  const bool shift = (bits & kProtocolShift) != 0;
  const bool ctrl = (bits & kProtocolCtrl) != 0;
  const bool alt = (bits & (kProtocolAlt | kProtocolMeta)) != 0;
  const int legacy = (alt ? kAlt : 0) | (ctrl ? kCtrl : 0) | (shift ? kShift : 0);
  if (code == kCapsLockCode) return event(KeyEvent::Kind::CapsLock);
  if (code == kPauseCode) {
    if (ctrl) return event(KeyEvent::Kind::Break);
    return std::nullopt;
  }
  if (code == '\\' && ctrl) return event(KeyEvent::Kind::Break);
  if (const auto named = lookUp(kProtocolNamedKeys, code)) return namedKey(*named, legacy);

  auto character = static_cast<char32_t>(code);
  const int keypad = code - kKeypadFirstCode;
  const int cursor = code - kKeypadCursorCode;
  if (keypad >= 0 && keypad < static_cast<int>(kKeypadCodeTyped.size())) {
    character = static_cast<char32_t>(kKeypadCodeTyped[static_cast<std::size_t>(keypad)]);
  } else if (cursor >= 0 && cursor < static_cast<int>(kKeypadCursorKeys.size())) {
    return namedKey(kKeypadCursorKeys[static_cast<std::size_t>(cursor)], legacy);
  } else if (code >= kPrivateUseStart && code < kPrivateUseEnd) {
    return std::nullopt;
  } else if (shift) {
    const int shifted = parameters.subAt(0);
    character = shifted > 0 ? static_cast<char32_t>(shifted) : pcLetterCase(character, true);
  }
  const std::optional<std::uint8_t> cp437 = unicodeToCp437(character);
  if (!cp437) return std::nullopt;
  return typedKey(*cp437, {.ctrl = ctrl, .alt = alt});
}

// CSI n ~, and rxvt's CSI n ^, $, @.
std::optional<KeyEvent> numberedKey(const TerminalToken& token, int finalModifiers,
                                    KeyMapVariant variant) {
  const int modifiers = (token.parameters.at(1, 1) - 1) | finalModifiers;
  const int number = token.parameters.at(0, 0);
  if (const auto named = lookUp(kNumberedKeys, number)) return namedKey(*named, modifiers);
  const auto shifted = std::find(kShiftedNumbers.begin(), kShiftedNumbers.end(), number);
  if (shifted == kShiftedNumbers.end()) return std::nullopt;
  const int first = variant.linuxConsoleFunctionKeys ? kLinuxFirstShifted : kVt220FirstShifted;
  return namedKey(functionKey(first + static_cast<int>(shifted - kShiftedNumbers.begin())),
                  modifiers | kShift);
}

std::optional<KeyEvent> csiKey(const TerminalToken& token, KeyMapVariant variant) {
  const SequenceParameters& parameters = token.parameters;
  if (token.leader != 0 || token.intermediates) {
    // The device attributes and the keyboard protocol's flags answer our questions; the other
    // reports (focus, mouse, modes) are nobody's.
    if (!token.intermediates && (token.leader == '?' || token.leader == '>') &&
        (token.final == 'c' || token.final == 'u')) {
      return KeyEvent{KeyEvent::Kind::Reply, {}, token.bytes};
    }
    return std::nullopt;
  }
  if (token.final == 'u') return protocolKey(parameters);
  // A key let go, where the terminal reports event types.
  if (parameters.subAt(1) == kReleased) return std::nullopt;
  if (const auto finalModifiers = lookUp(kNumberedFinals, token.final)) {
    return numberedKey(token, *finalModifiers, variant);
  }
  if (token.final == 'Z') return namedKey(NamedKey::Tab, kShift);
  if (const auto named = lookUp(kLetterFinals, token.final)) {
    // CSI 1 ; m A, or the older CSI m A.
    const int modifier = parameters.count >= 2 ? parameters.at(1, 1) : parameters.at(0, 1);
    return namedKey(*named, modifier - 1);
  }
  if (const auto arrow = lookUp(kRxvtArrowFinals, token.final)) return namedKey(*arrow, kShift);
  return std::nullopt;
}

std::optional<KeyEvent> ss3Key(const TerminalToken& token) {
  if (const auto named = lookUp(kLetterFinals, token.final)) {
    return namedKey(*named, token.parameters.at(0, 1) - 1);
  }
  if (const auto arrow = lookUp(kRxvtArrowFinals, token.final)) return namedKey(*arrow, kCtrl);
  const std::size_t keypad = kKeypadFinals.find(token.final);
  if (keypad == std::string_view::npos) return std::nullopt;
  return characterKey(static_cast<char32_t>(kKeypadTyped[keypad]), false);
}

}  // namespace

std::optional<KeyEvent> terminalKeyEvent(const TerminalToken& token, KeyMapVariant variant) {
  switch (token.kind) {
    case Kind::Character:
      return characterKey(token.character, false);
    case Kind::Escaped:
      return characterKey(token.character, true);
    case Kind::Escape:
      return namedKey(NamedKey::Escape, 0);
    case Kind::Csi:
      return csiKey(token, variant);
    case Kind::LinuxCsi: {
      const std::size_t at = kLinuxFunctionFinals.find(token.final);
      if (at == std::string_view::npos) return std::nullopt;
      return namedKey(functionKey(static_cast<int>(at) + 1), 0);
    }
    case Kind::Ss3:
      return ss3Key(token);
    case Kind::String:
      // The strings that answer a question go to whoever asked; APC, PM and SOS are no one's.
      if (token.bytes[1] == ']' || token.bytes[1] == 'P') {
        return KeyEvent{KeyEvent::Kind::Reply, {}, token.bytes};
      }
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace zz
