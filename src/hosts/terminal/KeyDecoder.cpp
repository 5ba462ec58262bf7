#include "hosts/terminal/KeyDecoder.h"

#include <array>
#include <optional>

#include "console/Cp437.h"
#include "hosts/pc/PcKey.h"

namespace zz {
namespace {

constexpr char kEsc = 0x1b;
constexpr std::uint8_t kCtrlBackslash = 0x1c;  // the player's Ctrl+Break

// xterm's modifier parameter is 1 + these bits.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;

KeyEvent key(KeyStroke stroke) {
  return {KeyEvent::Kind::Key, stroke};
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

// One ASCII byte as the PC keyboard would give it. A control byte is Ctrl with the character
// 64 above it (1 is Ctrl+A, 0 Ctrl+@), except the ones the terminal's own keys send.
std::optional<KeyEvent> asciiKey(std::uint8_t byte) {
  switch (byte) {
    case kCtrlBackslash:
      return KeyEvent{KeyEvent::Kind::Break, {}};
    case 0x08:
    case 0x7f:  // the terminal's Backspace, whichever byte
      return namedKey(NamedKey::Backspace, 0);
    case 0x09:
      return namedKey(NamedKey::Tab, 0);
    case 0x0d:
      return namedKey(NamedKey::Enter, 0);
    default:
      break;
  }
  if (byte < 0x20) return typedKey(static_cast<std::uint8_t>(byte + 0x40), {.ctrl = true});
  return typedKey(byte, {});
}

// Esc then `byte`: how terminals send Alt with a key.
std::optional<KeyEvent> altKey(std::uint8_t byte) {
  switch (byte) {
    case 0x7f:
    case 0x08:
      return namedKey(NamedKey::Backspace, kAlt);
    case 0x0d:
      return namedKey(NamedKey::Enter, kAlt);
    case 0x09:
      return namedKey(NamedKey::Tab, kAlt);
    default:
      break;
  }
  if (byte >= 1 && byte <= 26) {
    return typedKey(static_cast<std::uint8_t>(byte + 0x40), {.ctrl = true, .alt = true});
  }
  if (byte >= 0x20) return typedKey(byte, {.alt = true});
  return asciiKey(byte);  // the other control bytes mean what they mean without Alt
}

// CSI parameters: numbers separated by ';', each cut at its first ':' sub-parameter.
struct CsiParameters {
  std::array<int, 4> values{};
  int count = 0;

  int at(int i, int missing) const { return i < count && values[i] > 0 ? values[i] : missing; }
};

CsiParameters parseParameters(std::string_view text) {
  CsiParameters parameters;
  bool inSub = false;
  parameters.count = text.empty() ? 0 : 1;
  for (char c : text) {
    if (c == ';') {
      inSub = false;
      if (parameters.count < static_cast<int>(parameters.values.size())) ++parameters.count;
    } else if (c == ':') {
      inSub = true;
    } else if (c >= '0' && c <= '9' && !inSub) {
      int& value = parameters.values[parameters.count - 1];
      if (value < 100000) value = value * 10 + (c - '0');
    }
  }
  return parameters;
}

// The key of a CSI n ~ sequence, or nothing.
std::optional<NamedKey> tildeKey(int n, bool linuxConsole, int& modifiers) {
  switch (n) {
    case 1:
    case 7:
      return NamedKey::Home;
    case 2:
      return NamedKey::Insert;
    case 3:
      return NamedKey::Delete;
    case 4:
    case 8:
      return NamedKey::End;
    case 5:
      return NamedKey::PageUp;
    case 6:
      return NamedKey::PageDown;
    case 23:
      return NamedKey::F11;
    case 24:
      return NamedKey::F12;
    default:
      break;
  }
  if (n >= 11 && n <= 15) return functionKey(n - 10);
  if (n >= 17 && n <= 21) return functionKey(n - 11);
  // Shifted function keys sent as the higher function keys of a VT220 keyboard.
  static constexpr std::array<int, 8> kShiftedCodes{25, 26, 28, 29, 31, 32, 33, 34};
  for (std::size_t i = 0; i < kShiftedCodes.size(); ++i) {
    if (kShiftedCodes[i] == n) {
      modifiers |= kShift;
      return functionKey(static_cast<int>(i) + (linuxConsole ? 1 : 3));
    }
  }
  return std::nullopt;
}

std::optional<NamedKey> letterKey(char final) {
  switch (final) {
    case 'A':
      return NamedKey::Up;
    case 'B':
      return NamedKey::Down;
    case 'C':
      return NamedKey::Right;
    case 'D':
      return NamedKey::Left;
    case 'H':
      return NamedKey::Home;
    case 'F':
      return NamedKey::End;
    case 'P':
      return NamedKey::F1;
    case 'Q':
      return NamedKey::F2;
    case 'R':
      return NamedKey::F3;
    case 'S':
      return NamedKey::F4;
    default:
      return std::nullopt;
  }
}

// rxvt's Ctrl and Shift arrows: lower-case finals.
std::optional<NamedKey> rxvtArrow(char final) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return letterKey(static_cast<char>(final - 'a' + 'A'));
}

// The numeric keypad in application mode (ESC O p is 0 ... ESC O y is 9).
std::optional<std::uint8_t> keypadCharacter(char final) {
  if (final >= 'p' && final <= 'y') return static_cast<std::uint8_t>('0' + final - 'p');
  switch (final) {
    case 'M':
      return 13;
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'X':
      return '=';
    default:
      return std::nullopt;
  }
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<KeyEvent>& out) {
  kept_.append(bytes);
  std::string_view in = kept_;
  while (!in.empty() && decodeOne(in, false, out) == Step::Done) {
  }
  kept_ = std::string(in);
}

void KeyDecoder::flush(std::vector<KeyEvent>& out) {
  std::string_view in = kept_;
  while (!in.empty()) decodeOne(in, true, out);
  kept_.clear();
}

KeyDecoder::Step KeyDecoder::decodeOne(std::string_view& in, bool final,
                                       std::vector<KeyEvent>& out) const {
  if (in.front() == kEsc) return decodeEscape(in, final, out);
  return decodeText(in, final, out);
}

KeyDecoder::Step KeyDecoder::decodeEscape(std::string_view& in, bool final,
                                          std::vector<KeyEvent>& out) const {
  if (in.size() == 1) {
    if (!final) return Step::NeedMore;
    out.push_back(namedKey(NamedKey::Escape, 0));
    in.remove_prefix(1);
    return Step::Done;
  }
  const auto next = static_cast<std::uint8_t>(in[1]);
  if ((next == '[' || next == 'O') && in.size() == 2 && final) {
    // Nothing followed in time: the player typed Alt with [ or O.
    if (const auto event = typedKey(next, {.alt = true})) out.push_back(*event);
    in.remove_prefix(2);
    return Step::Done;
  }
  if (next == '[') {
    const Step step = decodeCsi(in, out);
    if (step == Step::NeedMore && final) in = {};  // cut short for good: dropped
    return final ? Step::Done : step;
  }
  if (next == 'O') {
    const Step step = decodeSs3(in, out);
    if (step == Step::NeedMore && final) in = {};
    return final ? Step::Done : step;
  }
  if (next == kEsc) {
    // Esc typed twice, or Esc before a sequence: the first is a key of its own.
    out.push_back(namedKey(NamedKey::Escape, 0));
    in.remove_prefix(1);
    return Step::Done;
  }
  if (next >= 0x80) {
    // Alt with a character beyond ASCII: the PC has no code for it, the character stands.
    in.remove_prefix(1);
    return Step::Done;
  }
  if (const auto event = altKey(next)) out.push_back(*event);
  in.remove_prefix(2);
  return Step::Done;
}

KeyDecoder::Step KeyDecoder::decodeCsi(std::string_view& in, std::vector<KeyEvent>& out) const {
  // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
  if (in.size() >= 3 && in[2] == '[') {
    if (in.size() == 3) return Step::NeedMore;
    const char final = in[3];
    if (final >= 'A' && final <= 'E') out.push_back(namedKey(functionKey(final - 'A' + 1), 0));
    in.remove_prefix(4);
    return Step::Done;
  }
  std::size_t at = 2;
  const bool leader = at < in.size() && in[at] >= '<' && in[at] <= '?';
  if (leader) ++at;
  const std::size_t parametersStart = at;
  while (at < in.size()) {
    const char c = in[at];
    if ((c >= '0' && c <= '9') || c == ';' || c == ':') {
      ++at;
      continue;
    }
    if (c < 0x20 || c > 0x7e) {
      // A control byte breaks the sequence off: drop what came before it.
      in.remove_prefix(at);
      return Step::Done;
    }
    if (c >= 0x20 && c <= 0x2f && !(c == '$' && !leader)) {
      ++at;  // an intermediate byte of a sequence that is no key
      continue;
    }
    break;
  }
  if (at >= in.size()) {
    if (at > kMaxSequenceBytes) {
      in = {};
      return Step::Done;
    }
    return Step::NeedMore;
  }
  const char final = in[at];
  const CsiParameters parameters =
      parseParameters(in.substr(parametersStart, at - parametersStart));
  const bool intermediates = at > parametersStart && [&] {
    for (std::size_t i = parametersStart; i < at; ++i) {
      if (in[i] >= 0x20 && in[i] <= 0x2f) return true;
    }
    return false;
  }();
  in.remove_prefix(at + 1);
  if (leader || intermediates) return Step::Done;  // replies and reports, not keys

  if (final == '~' || final == '^' || final == '$' || final == '@') {
    int modifiers = parameters.at(1, 1) - 1;
    if (final == '^' || final == '@') modifiers |= kCtrl;
    if (final == '$' || final == '@') modifiers |= kShift;
    if (const auto named =
            tildeKey(parameters.at(0, 0), options_.linuxConsoleFunctionKeys, modifiers)) {
      out.push_back(namedKey(*named, modifiers));
    }
    return Step::Done;
  }
  if (final == 'Z') {
    out.push_back(namedKey(NamedKey::Tab, kShift));
    return Step::Done;
  }
  // CSI 1 ; m A, or the older CSI m A.
  const int modifierParameter = parameters.count >= 2 ? parameters.at(1, 1) : parameters.at(0, 1);
  if (const auto named = letterKey(final)) {
    out.push_back(namedKey(*named, modifierParameter - 1));
  } else if (const auto arrow = rxvtArrow(final)) {
    out.push_back(namedKey(*arrow, kShift));
  }
  return Step::Done;
}

KeyDecoder::Step KeyDecoder::decodeSs3(std::string_view& in, std::vector<KeyEvent>& out) const {
  std::size_t at = 2;
  while (at < in.size() && in[at] >= '0' && in[at] <= '9') ++at;
  if (at >= in.size()) {
    if (at > kMaxSequenceBytes) {
      in = {};
      return Step::Done;
    }
    return Step::NeedMore;
  }
  const char final = in[at];
  if (final < 0x20 || final > 0x7e) {
    // Alt+O, then a key of its own.
    if (const auto event = typedKey('O', {.alt = true})) out.push_back(*event);
    in.remove_prefix(2);
    return Step::Done;
  }
  const CsiParameters parameters = parseParameters(in.substr(2, at - 2));
  in.remove_prefix(at + 1);
  const int modifiers = parameters.at(0, 1) - 1;
  if (const auto named = letterKey(final)) {
    out.push_back(namedKey(*named, modifiers));
  } else if (const auto arrow = rxvtArrow(final)) {
    out.push_back(namedKey(*arrow, kCtrl));  // rxvt's Ctrl+arrows
  } else if (const auto character = keypadCharacter(final)) {
    if (const auto event = asciiKey(*character)) out.push_back(*event);
  }
  return Step::Done;
}

KeyDecoder::Step KeyDecoder::decodeText(std::string_view& in, bool final,
                                        std::vector<KeyEvent>& out) const {
  const auto lead = static_cast<std::uint8_t>(in.front());
  if (lead < 0x80) {
    if (const auto event = asciiKey(lead)) out.push_back(*event);
    in.remove_prefix(1);
    return Step::Done;
  }
  char32_t codePoint = lead;
  std::size_t length = 1;
  if (options_.encoding == InputEncoding::Utf8) {
    if (lead >= 0xc2 && lead <= 0xdf) {
      length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      length = 3;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      length = 4;
    } else {
      in.remove_prefix(1);  // not a lead byte
      return Step::Done;
    }
    codePoint = lead & (0xff >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
      if (i >= in.size()) {
        if (final) {
          in = {};
          return Step::Done;
        }
        return Step::NeedMore;
      }
      const auto continuation = static_cast<std::uint8_t>(in[i]);
      if ((continuation & 0xc0) != 0x80) {
        in.remove_prefix(i);  // broken off: drop what came before
        return Step::Done;
      }
      codePoint = (codePoint << 6) | (continuation & 0x3f);
    }
    const bool overlong =
        (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool invalid =
        overlong || (codePoint >= 0xd800 && codePoint <= 0xdfff) || codePoint > 0x10ffff;
    if (invalid) {
      in.remove_prefix(length);
      return Step::Done;
    }
  }
  in.remove_prefix(length);
  const std::optional<std::uint8_t> code = unicodeToCp437(codePoint);
  if (const auto event = code ? typedKey(*code, {}) : std::nullopt) out.push_back(*event);
  return Step::Done;
}

}  // namespace zz
