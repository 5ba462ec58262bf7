#include "hosts/terminal/KeyDecoder.h"

#include <array>
#include <optional>

#include "console/Cp437.h"
#include "hosts/pc/PcKey.h"

namespace zz {
namespace {

constexpr char kEsc = 0x1b;
constexpr char kBel = 0x07;
constexpr char kCancel = 0x18;  // CAN and SUB end a sequence unfinished
constexpr char kSubstitute = 0x1a;
constexpr std::uint8_t kC1StringTerminator = 0x9c;
constexpr std::uint8_t kCtrlBackslash = 0x1c;  // the player's Ctrl+Break

// xterm's modifier parameter is 1 + these bits.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;

KeyEvent key(KeyStroke stroke) {
  return {KeyEvent::Kind::Key, stroke, {}};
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
      return KeyEvent{KeyEvent::Kind::Break, {}, {}};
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
  // Shift and the player's Caps Lock look alike here: the letter comes as its unshifted key.
  if (byte >= 'A' && byte <= 'Z') return typedKey(static_cast<std::uint8_t>(byte - 'A' + 'a'), {});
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

// CSI parameters: numbers separated by ';', each with its first ':' sub-parameter (the
// keyboard protocol's shifted key, or its event type); later sub-parameters are skipped.
struct CsiParameters {
  std::array<int, 4> values{};
  std::array<int, 4> subs{};
  int count = 0;

  int at(int i, int missing) const { return i < count && values[i] > 0 ? values[i] : missing; }
  int subAt(int i) const { return i < count ? subs[i] : 0; }
};

CsiParameters parseParameters(std::string_view text) {
  CsiParameters parameters;
  int sub = 0;
  parameters.count = text.empty() ? 0 : 1;
  for (char c : text) {
    if (c == ';') {
      sub = 0;
      if (parameters.count < static_cast<int>(parameters.values.size())) ++parameters.count;
    } else if (c == ':') {
      ++sub;
    } else if (c >= '0' && c <= '9' && sub <= 1) {
      const auto i = static_cast<std::size_t>(parameters.count - 1);
      int& value = sub == 0 ? parameters.values[i] : parameters.subs[i];
      if (value < 10'000'000) value = value * 10 + (c - '0');
    }
  }
  return parameters;
}

// The keyboard protocol's modifiers, value - 1; the lock states beside them are not keys.
constexpr int kProtocolShift = 1;
constexpr int kProtocolAlt = 2;
constexpr int kProtocolCtrl = 4;
constexpr int kProtocolMeta = 32;
constexpr int kReleased = 3;  // the event type of a key let go

// The protocol's codes for keys without text, in the private use area.
constexpr int kCapsLockCode = 57358;
constexpr int kPauseCode = 57362;
constexpr int kKeypadZeroCode = 57399;  // to 9 at 57408
constexpr int kKeypadEnterCode = 57414;
constexpr int kKeypadLeftCode = 57417;  // the keypad's cursor keys, to Delete at 57426
constexpr int kPrivateUseStart = 0xe000;

// The keypad's other characters from 57409: . / * - + (Enter) = ,
constexpr std::string_view kKeypadCharacters = "./*-+\r=,";

// The keypad's cursor keys from 57417: Left, Right, Up, Down, PageUp, PageDown, Home, End,
// Insert, Delete.
constexpr std::array<NamedKey, 10> kKeypadNamedKeys{
    NamedKey::Left,     NamedKey::Right, NamedKey::Up,  NamedKey::Down,   NamedKey::PageUp,
    NamedKey::PageDown, NamedKey::Home,  NamedKey::End, NamedKey::Insert, NamedKey::Delete};

// A key of the keyboard protocol, CSI code[:shifted] ; modifiers[:event] u.
std::optional<KeyEvent> protocolKey(const CsiParameters& parameters) {
  if (parameters.subAt(1) == kReleased) return std::nullopt;
  const int code = parameters.at(0, 0);
  const int bits = parameters.at(1, 1) - 1;
  const bool shift = (bits & kProtocolShift) != 0;
  const bool ctrl = (bits & kProtocolCtrl) != 0;
  const int legacy = ((bits & (kProtocolAlt | kProtocolMeta)) != 0 ? kAlt : 0) |
                     (ctrl ? kCtrl : 0) | (shift ? kShift : 0);
  switch (code) {
    case kCapsLockCode:
      return KeyEvent{KeyEvent::Kind::CapsLock, {}, {}};
    case kPauseCode:
      if (ctrl) return KeyEvent{KeyEvent::Kind::Break, {}, {}};
      return std::nullopt;
    case 13:
    case kKeypadEnterCode:
      return namedKey(NamedKey::Enter, legacy);
    case 9:
      return namedKey(NamedKey::Tab, legacy);
    case 8:
    case 127:
      return namedKey(NamedKey::Backspace, legacy);
    case 27:
      return namedKey(NamedKey::Escape, legacy);
    case '\\':
      if (ctrl) return KeyEvent{KeyEvent::Kind::Break, {}, {}};
      break;
    default:
      break;
  }
  char32_t character = static_cast<char32_t>(code);
  if (code >= kKeypadZeroCode && code < kKeypadZeroCode + 10) {
    character = static_cast<char32_t>('0' + code - kKeypadZeroCode);
  } else if (code > kKeypadZeroCode + 9 &&
             code < kKeypadZeroCode + 10 + static_cast<int>(kKeypadCharacters.size())) {
    character = static_cast<char32_t>(kKeypadCharacters[code - kKeypadZeroCode - 10]);
  } else if (code >= kKeypadLeftCode &&
             code < kKeypadLeftCode + static_cast<int>(kKeypadNamedKeys.size())) {
    return namedKey(kKeypadNamedKeys[code - kKeypadLeftCode], legacy);
  } else if (code >= kPrivateUseStart && code < 0xf900) {
    return std::nullopt;  // a modifier key, a media key...: nothing the PC has
  } else if (shift) {
    const int shifted = parameters.subAt(0);
    if (shifted > 0) {
      character = static_cast<char32_t>(shifted);
    } else if (code >= 'a' && code <= 'z') {
      character = static_cast<char32_t>(code - 'a' + 'A');
    }
  }
  const std::optional<std::uint8_t> cp437 = unicodeToCp437(character);
  if (!cp437) return std::nullopt;
  return typedKey(*cp437, {.ctrl = ctrl, .alt = (legacy & kAlt) != 0});
}

// A string's introducer after Esc: OSC, DCS, APC, PM, SOS.
bool isStringIntroducer(char c) {
  return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X';
}

// The 8-bit forms of the introducers, as Esc and the 7-bit one; 0 for any other byte.
char c1Introducer(std::uint8_t byte) {
  switch (byte) {
    case 0x90:  // DCS
    case 0x98:  // SOS
    case 0x9b:  // CSI
    case 0x9d:  // OSC
    case 0x9e:  // PM
    case 0x9f:  // APC
    case 0x8f:  // SS3
      return static_cast<char>(byte - 0x40);
    default:
      return 0;
  }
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
  if (options_.encoding == InputEncoding::Latin1) {
    // Where a byte is a whole character, a terminal may send 8-bit introducers: spelled the
    // 7-bit way, one decoding serves both. (In UTF-8 they are parts of characters.)
    for (char c : bytes) {
      if (const char introducer = c1Introducer(static_cast<std::uint8_t>(c)); introducer != 0) {
        kept_ += kEsc;
        kept_ += introducer;
      } else {
        kept_ += c;
      }
    }
  } else {
    kept_.append(bytes);
  }
  std::string_view in = kept_;
  while (!in.empty() && (!discarding_ || skipDiscarded(in)) && !in.empty() &&
         decodeOne(in, false, out) == Step::Done) {
  }
  kept_ = std::string(in);
}

void KeyDecoder::flush(std::vector<KeyEvent>& out) {
  // A pause inside a string: whatever it was, it is over.
  discarding_ = false;
  std::string_view in = kept_;
  while (!in.empty()) decodeOne(in, true, out);
  kept_.clear();
}

bool KeyDecoder::skipDiscarded(std::string_view& in) {
  for (std::size_t at = 0; at < in.size(); ++at) {
    const auto c = static_cast<std::uint8_t>(in[at]);
    const bool latin1End = options_.encoding == InputEncoding::Latin1 && c == kC1StringTerminator;
    if (c == kBel || c == kCancel || c == kSubstitute || latin1End) {
      in.remove_prefix(at + 1);
      discarding_ = false;
      return true;
    }
    if (c == kEsc) {
      if (at + 1 == in.size()) {
        in.remove_prefix(at);  // ST or a new sequence: the next read tells
        return false;
      }
      in.remove_prefix(in[at + 1] == '\\' ? at + 2 : at);
      discarding_ = false;
      return true;
    }
  }
  in = {};
  return false;
}

KeyDecoder::Step KeyDecoder::decodeOne(std::string_view& in, bool final,
                                       std::vector<KeyEvent>& out) {
  if (in.front() == kEsc) return decodeEscape(in, final, out);
  return decodeText(in, final, out);
}

KeyDecoder::Step KeyDecoder::decodeEscape(std::string_view& in, bool final,
                                          std::vector<KeyEvent>& out) {
  if (in.size() == 1) {
    if (!final) return Step::NeedMore;
    out.push_back(namedKey(NamedKey::Escape, 0));
    in.remove_prefix(1);
    return Step::Done;
  }
  const auto next = static_cast<std::uint8_t>(in[1]);
  if ((next == '[' || next == 'O' || isStringIntroducer(static_cast<char>(next))) &&
      in.size() == 2 && final) {
    // Nothing followed in time: the player typed Alt with [, O, ] or P....
    if (const auto event = typedKey(next, {.alt = true})) out.push_back(*event);
    in.remove_prefix(2);
    return Step::Done;
  }
  if (next == '[') {
    const Step step = decodeCsi(in, out);
    if (step == Step::NeedMore && final) in = {};  // cut short for good: dropped
    return final ? Step::Done : step;
  }
  if (isStringIntroducer(static_cast<char>(next))) {
    const Step step = decodeString(in, final, out);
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

KeyDecoder::Step KeyDecoder::decodeString(std::string_view& in, bool final,
                                          std::vector<KeyEvent>& out) {
  const bool latin1 = options_.encoding == InputEncoding::Latin1;
  std::size_t at = 2;
  for (; at < in.size() && at < kMaxStringBytes; ++at) {
    const char c = in[at];
    std::size_t end = 0;
    if (c == kBel || (latin1 && static_cast<std::uint8_t>(c) == kC1StringTerminator)) {
      end = at + 1;
    } else if (c == kEsc) {
      if (at + 1 == in.size()) break;
      if (in[at + 1] != '\\') {
        in.remove_prefix(at);  // a new sequence breaks the string off: dropped
        return Step::Done;
      }
      end = at + 2;
    } else if (c == kCancel || c == kSubstitute) {
      in.remove_prefix(at + 1);
      return Step::Done;
    }
    if (end != 0) {
      // The strings that answer a question go to whoever asked; APC, PM and SOS are no one's.
      if (in[1] == ']' || in[1] == 'P') {
        out.push_back({KeyEvent::Kind::Reply, {}, std::string(in.substr(0, end))});
      }
      in.remove_prefix(end);
      return Step::Done;
    }
  }
  if (final) {
    in = {};
    return Step::Done;
  }
  if (at == kMaxStringBytes) {
    // Too long for any answer: dropped, and what follows up to its end.
    discarding_ = true;
    in.remove_prefix(at);
    return Step::Done;
  }
  return Step::NeedMore;
}

KeyDecoder::Step KeyDecoder::decodeCsi(std::string_view& in, std::vector<KeyEvent>& out) const {
  // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
  if (in.size() >= 3 && in[2] == '[') {
    if (in.size() == 3) return Step::NeedMore;
    const char final = in[3];
    if (final < 0x20 || final == 0x7f) {
      in.remove_prefix(3);  // broken off: the control byte is a key of its own
      return Step::Done;
    }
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
  const std::string_view sequence = in.substr(0, at + 1);
  in.remove_prefix(at + 1);
  if (leader || intermediates) {
    // The device attributes and the keyboard protocol's flags answer our questions; the other
    // reports (focus, mouse, modes) are nobody's.
    const char leaderByte = sequence[2];
    if (!intermediates && (leaderByte == '?' || leaderByte == '>') &&
        (final == 'c' || final == 'u')) {
      out.push_back({KeyEvent::Kind::Reply, {}, std::string(sequence)});
    }
    return Step::Done;
  }
  if (final == 'u') {
    if (const auto event = protocolKey(parameters)) out.push_back(*event);
    return Step::Done;
  }
  // A key let go, where the terminal reports event types.
  if (parameters.subAt(1) == kReleased) return Step::Done;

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
    if (at == 2) {
      // Alt+O, then a key of its own.
      if (const auto event = typedKey('O', {.alt = true})) out.push_back(*event);
    }
    in.remove_prefix(at);  // digits broken off are no key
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
