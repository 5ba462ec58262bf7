#include "hosts/web/WebKeys.h"

#include <array>
#include <optional>
#include <utility>

#include "console/Cp437.h"
#include "console/Utf8.h"
#include "hosts/pc/PcKey.h"
#include "hosts/web/PageProtocol.h"

namespace zz {
namespace {

constexpr std::array<std::pair<std::string_view, NamedKey>, 24> kNamedKeys{{
    {"F1", NamedKey::F1},          {"F2", NamedKey::F2},
    {"F3", NamedKey::F3},          {"F4", NamedKey::F4},
    {"F5", NamedKey::F5},          {"F6", NamedKey::F6},
    {"F7", NamedKey::F7},          {"F8", NamedKey::F8},
    {"F9", NamedKey::F9},          {"F10", NamedKey::F10},
    {"ArrowUp", NamedKey::Up},     {"ArrowDown", NamedKey::Down},
    {"ArrowLeft", NamedKey::Left}, {"ArrowRight", NamedKey::Right},
    {"Home", NamedKey::Home},      {"End", NamedKey::End},
    {"PageUp", NamedKey::PageUp},  {"PageDown", NamedKey::PageDown},
    {"Insert", NamedKey::Insert},  {"Delete", NamedKey::Delete},
    {"Enter", NamedKey::Enter},    {"Backspace", NamedKey::Backspace},
    {"Tab", NamedKey::Tab},        {"Escape", NamedKey::Escape},
}};

std::optional<NamedKey> namedKey(std::string_view key) {
  for (const auto& [name, named] : kNamedKeys) {
    if (name == key) return named;
  }
  return std::nullopt;
}

// Whether the browser has a use of its own for the named key with these modifiers that the
// player may want: the function keys beyond F2 (reload, find, the address bar), and with Ctrl
// or Alt the keys that switch tabs or go back and forth.
bool browserKeeps(NamedKey key, const KeyModifiers& held) {
  if (held.alt) return true;
  if (key >= NamedKey::F3 && key <= NamedKey::F10) return true;
  return held.ctrl &&
         (key == NamedKey::PageUp || key == NamedKey::PageDown || key == NamedKey::Tab);
}

// The one code point of `text`, or nothing when it holds more (a key's name) or is malformed.
std::optional<char32_t> singleCodePoint(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const Utf8Unit unit = readUtf8(text);
  if (unit.kind != Utf8Kind::CodePoint || unit.length != text.size()) return std::nullopt;
  return unit.codePoint;
}

}  // namespace

WebModifiers webModifiersFromBits(int bits) {
  return {.shift = (bits & kPageShiftBit) != 0,
          .ctrl = (bits & kPageCtrlBit) != 0,
          .alt = (bits & kPageAltBit) != 0,
          .altGraph = (bits & kPageAltGraphBit) != 0};
}

WebKey webKeyDown(std::string_view key, WebModifiers modifiers, char digitRow, char32_t unshifted) {
  const KeyModifiers held{.shift = modifiers.shift,
                          .ctrl = modifiers.ctrl && !modifiers.altGraph,
                          .alt = modifiers.alt && !modifiers.altGraph};
  if (digitRow != 0 && !modifiers.altGraph) {
    if (const auto stroke = pcDigitRowKey(digitRow, unshifted, held)) {
      // With Ctrl or Alt the browser keeps its shortcuts (Ctrl+1 for the first tab).
      return {.action = WebAction::Key, .key = *stroke, .preventDefault = !held.ctrl && !held.alt};
    }
  }
  if (modifiers.ctrl && (key == "Pause" || key == "Cancel" || key == "ScrollLock")) {
    return {.action = WebAction::Break, .preventDefault = true};
  }
  if (const auto named = namedKey(key)) {
    return {.action = WebAction::Key,
            .key = pcKeyStroke(*named, held),
            .preventDefault = !browserKeeps(*named, held)};
  }
  const auto point = singleCodePoint(key);
  if (!point) return {};
  const char32_t typed = pcLetterCase(*point, held.shift);
  if (held.ctrl || held.alt) {
    // Ctrl and Alt with a character: the PC's control codes and Alt keys, taken from the key's
    // plain character; the browser keeps its shortcuts.
    if (typed < U' ' || typed >= 0x7F) return {};
    const auto stroke = pcCharacterKey(static_cast<std::uint8_t>(typed), held);
    if (!stroke) return {};
    return {.action = WebAction::Key, .key = *stroke};
  }
  const auto code = unicodeToCp437(typed);
  if (!code || *code < ' ') return {};
  const auto stroke = pcCharacterKey(*code, {});
  if (!stroke) return {};
  return {.action = WebAction::Key, .key = *stroke, .preventDefault = true};
}

}  // namespace zz
