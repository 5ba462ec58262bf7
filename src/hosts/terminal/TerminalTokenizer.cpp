#include "hosts/terminal/TerminalTokenizer.h"

#include <algorithm>

#include "console/Utf8.h"

namespace zz {
namespace {

using Kind = TerminalToken::Kind;

constexpr char kEsc = 0x1b;
constexpr char kBel = 0x07;
constexpr char kCancel = 0x18;  // CAN and SUB end a sequence unfinished
constexpr char kSubstitute = 0x1a;

bool isControl(char c) {
  const auto byte = static_cast<std::uint8_t>(c);
  return byte < 0x20 || byte >= 0x7f;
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

SequenceParameters parseParameters(std::string_view text) {
  constexpr std::size_t kKept = SequenceParameters{}.values.size();
  SequenceParameters parameters;
  std::size_t field = 0;
  int sub = 0;
  for (char c : text) {
    if (c == ';') {
      ++field;
      sub = 0;
    } else if (c == ':') {
      ++sub;
    } else if (c >= '0' && c <= '9' && sub <= 1 && field < kKept) {
      int& value = sub == 0 ? parameters.values[field] : parameters.subs[field];
      if (value < 10'000'000) value = value * 10 + (c - '0');
    }
  }
  parameters.count = text.empty() ? 0 : static_cast<int>(std::min(field + 1, kKept));
  return parameters;
}

TerminalToken simpleToken(Kind kind, char32_t character = 0) {
  TerminalToken made;
  made.kind = kind;
  made.character = character;
  return made;
}

}  // namespace

void TerminalTokenizer::feed(std::string_view bytes, std::vector<TerminalToken>& out) {
  if (encoding_ == InputEncoding::Latin1) {
    // Where a byte is a whole character, a terminal may send 8-bit introducers: spelled the
    // 7-bit way, one reading serves both. (In UTF-8 they are parts of characters.)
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
         readOne(in, false, out) == Step::Done) {
  }
  kept_ = std::string(in);
}

void TerminalTokenizer::flush(std::vector<TerminalToken>& out) {
  // A pause inside a string: whatever it was, it is over.
  discarding_ = false;
  std::string_view in = kept_;
  while (!in.empty()) readOne(in, true, out);
  kept_.clear();
}

bool TerminalTokenizer::isC1StringTerminator(char c) const {
  return encoding_ == InputEncoding::Latin1 && static_cast<std::uint8_t>(c) == 0x9c;
}

bool TerminalTokenizer::skipDiscarded(std::string_view& in) {
  for (std::size_t at = 0; at < in.size(); ++at) {
    const char c = in[at];
    if (c == kBel || c == kCancel || c == kSubstitute || isC1StringTerminator(c)) {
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

TerminalTokenizer::Step TerminalTokenizer::readOne(std::string_view& in, bool final,
                                                   std::vector<TerminalToken>& out) {
  if (in.front() == kEsc) return readEscape(in, final, out);
  return readCharacter(in, 0, final, Kind::Character, out);
}

TerminalTokenizer::Step TerminalTokenizer::readEscape(std::string_view& in, bool final,
                                                      std::vector<TerminalToken>& out) {
  if (in.size() == 1) {
    if (!final) return Step::NeedMore;
    out.push_back(simpleToken(Kind::Escape));
    in.remove_prefix(1);
    return Step::Done;
  }
  const char next = in[1];
  const bool introducer = next == '[' || next == 'O' || isStringIntroducer(next);
  if (introducer && in.size() == 2 && final) {
    // Nothing followed in time: Esc and the character.
    out.push_back(simpleToken(Kind::Escaped, static_cast<char32_t>(next)));
    in.remove_prefix(2);
    return Step::Done;
  }
  if (next == '[' || next == 'O') {
    const Step step = next == '[' ? readCsi(in, out) : readSs3(in, out);
    if (step == Step::NeedMore && final) in = {};  // cut short for good: dropped
    return final ? Step::Done : step;
  }
  if (isStringIntroducer(next)) return readString(in, final, out);
  if (next == kEsc) {
    // Esc typed twice, or Esc before a sequence: the first stands alone.
    out.push_back(simpleToken(Kind::Escape));
    in.remove_prefix(1);
    return Step::Done;
  }
  return readCharacter(in, 1, final, Kind::Escaped, out);
}

TerminalTokenizer::Step TerminalTokenizer::readString(std::string_view& in, bool final,
                                                      std::vector<TerminalToken>& out) {
  std::size_t at = 2;
  for (; at < in.size() && at < kMaxStringBytes; ++at) {
    const char c = in[at];
    std::size_t end = 0;
    if (c == kBel || isC1StringTerminator(c)) {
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
      TerminalToken token;
      token.kind = Kind::String;
      token.bytes = std::string(in.substr(0, end));
      out.push_back(std::move(token));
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

TerminalTokenizer::Step TerminalTokenizer::readCsi(std::string_view& in,
                                                   std::vector<TerminalToken>& out) const {
  if (in.size() >= 3 && in[2] == '[') {
    if (in.size() == 3) return Step::NeedMore;
    if (isControl(in[3])) {
      in.remove_prefix(3);  // broken off: the control byte is read on its own
      return Step::Done;
    }
    TerminalToken token;
    token.kind = Kind::LinuxCsi;
    token.final = in[3];
    out.push_back(std::move(token));
    in.remove_prefix(4);
    return Step::Done;
  }
  std::size_t at = 2;
  const bool leader = at < in.size() && in[at] >= '<' && in[at] <= '?';
  if (leader) ++at;
  const std::size_t parametersStart = at;
  bool intermediates = false;
  while (at < in.size()) {
    const char c = in[at];
    if ((c >= '0' && c <= '9') || c == ';' || c == ':') {
      ++at;
      continue;
    }
    if (isControl(c)) {
      // A control byte breaks the sequence off: drop what came before it.
      in.remove_prefix(at);
      return Step::Done;
    }
    // rxvt ends its Shift keys with '$', which is otherwise an intermediate byte.
    if (c >= 0x20 && c <= 0x2f && !(c == '$' && !leader)) {
      intermediates = true;
      ++at;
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
  TerminalToken token;
  token.kind = Kind::Csi;
  token.leader = leader ? in[2] : 0;
  token.intermediates = intermediates;
  token.final = in[at];
  token.parameters = parseParameters(in.substr(parametersStart, at - parametersStart));
  token.bytes = std::string(in.substr(0, at + 1));
  out.push_back(std::move(token));
  in.remove_prefix(at + 1);
  return Step::Done;
}

TerminalTokenizer::Step TerminalTokenizer::readSs3(std::string_view& in,
                                                   std::vector<TerminalToken>& out) const {
  std::size_t at = 2;
  while (at < in.size() && in[at] >= '0' && in[at] <= '9') ++at;
  if (at >= in.size()) {
    if (at > kMaxSequenceBytes) {
      in = {};
      return Step::Done;
    }
    return Step::NeedMore;
  }
  if (isControl(in[at])) {
    // Broken off by a control byte, read on its own; with nothing between, Esc and 'O' came.
    if (at == 2) out.push_back(simpleToken(Kind::Escaped, U'O'));
    in.remove_prefix(at);
    return Step::Done;
  }
  TerminalToken token;
  token.kind = Kind::Ss3;
  token.final = in[at];
  token.parameters = parseParameters(in.substr(2, at - 2));
  out.push_back(std::move(token));
  in.remove_prefix(at + 1);
  return Step::Done;
}

TerminalTokenizer::Step TerminalTokenizer::readCharacter(std::string_view& in, std::size_t from,
                                                         bool final, TerminalToken::Kind kind,
                                                         std::vector<TerminalToken>& out) const {
  const std::string_view text = in.substr(from);
  // In Latin-1 a byte is its character's code point.
  const Utf8Unit unit = encoding_ == InputEncoding::Utf8
                            ? readUtf8(text)
                            : Utf8Unit{Utf8Kind::CodePoint, static_cast<std::uint8_t>(text[0]), 1};
  if (unit.kind == Utf8Kind::Cut && !final) return Step::NeedMore;
  if (unit.kind == Utf8Kind::CodePoint) out.push_back(simpleToken(kind, unit.codePoint));
  in.remove_prefix(from + unit.length);
  return Step::Done;
}

}  // namespace zz
