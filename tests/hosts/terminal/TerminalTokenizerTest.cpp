/*
 * Runs byte strings through a TerminalTokenizer and compares the tokens with ones built by hand.
 * Each string gets a fresh tokenizer, so no state carries from one case to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/terminal/TerminalTokenizer.h"

namespace zz {

// The leader is printed as a number, since a leader of 0 would put a NUL into the message.
// Parameters show as value/sub, for example 98/66 1/3.
void PrintTo(const TerminalToken& token, std::ostream* os) {
  *os << "{kind " << static_cast<int>(token.kind) << ", U+" << std::hex
      << static_cast<unsigned>(token.character) << std::dec << ", leader " << int{token.leader}
      << ", intermediates " << token.intermediates << ", final " << int{token.final}
      << ", parameters " << token.parameters.count << ":";
  for (int i = 0; i < token.parameters.count; ++i) {
    *os << " " << token.parameters.values[i] << "/" << token.parameters.subs[i];
  }
  *os << ", " << testing::PrintToString(token.bytes) << "}";
}

namespace {

using Kind = TerminalToken::Kind;

TerminalToken character(Kind kind, char32_t c) {
  TerminalToken token;
  token.kind = kind;
  token.character = c;
  return token;
}

TerminalToken sequence(Kind kind, std::string bytes, SequenceParameters parameters, char leader = 0,
                       bool intermediates = false) {
  TerminalToken token;
  token.kind = kind;
  // bytes must not be empty, and its last byte is read before the move below. Only Csi tokens keep
  // the bytes.
  token.final = bytes.back();
  token.leader = leader;
  token.intermediates = intermediates;
  token.parameters = parameters;
  if (kind == Kind::Csi) token.bytes = std::move(bytes);
  return token;
}

std::vector<TerminalToken> tokens(InputEncoding encoding, std::string_view bytes) {
  TerminalTokenizer tokenizer(encoding);
  std::vector<TerminalToken> out;
  tokenizer.feed(bytes, out);
  // An Esc at the end could still begin a sequence; flushing gives it out as a token of its own.
  tokenizer.flush(out);
  return out;
}

// What the key map is given, where the keys it makes cannot tell: the parameters past what any
// key uses, and Esc before a character beyond ASCII, which types as the character alone.
TEST(TerminalTokenizerTest, SequencesComeApartIntoTheirFields) {
  // Four parameters with one sub each are kept: 1;2;3;4;5:6 loses 5:6, and 98:66:65 loses 65.
  // Eleven nines come out as eight, while bytes keeps them all.
  const std::vector<std::pair<std::string, std::vector<TerminalToken>>> utf8 = {
      {"\x1b[1;2;3;4;5:6~",
       {sequence(Kind::Csi, "\x1b[1;2;3;4;5:6~", {{1, 2, 3, 4}, {}, 4})}},
      {"\x1b[98:66:65;1:3u", {sequence(Kind::Csi, "\x1b[98:66:65;1:3u", {{98, 1}, {66, 3}, 2})}},
      {"\x1b[99999999999A", {sequence(Kind::Csi, "\x1b[99999999999A", {{99999999}, {}, 1})}},
      {"\x1b[?1;2$y", {sequence(Kind::Csi, "\x1b[?1;2$y", {{1, 2}, {}, 2}, '?', true)}},
      {"\x1bO5P\x1b[[B",
       {sequence(Kind::Ss3, "P", {{5}, {}, 1}), sequence(Kind::LinuxCsi, "B", {})}},
      {"\x1b\xc3\xa9\x1b\x1b",
       {character(Kind::Escaped, U'é'), character(Kind::Escape, 0), character(Kind::Escape, 0)}},
  };
  for (const auto& [bytes, expected] : utf8) {
    EXPECT_EQ(tokens(InputEncoding::Utf8, bytes), expected) << testing::PrintToString(bytes);
  }
  // In Latin-1 the single byte 0x9b opens a CSI sequence, and the token's bytes spell it as Esc
  // and [. The literal is split because the digits 1c would otherwise join the hex escape.
  EXPECT_EQ(tokens(InputEncoding::Latin1,
                   "\x1b\xe9\x9b"
                   "1c"),
            (std::vector<TerminalToken>{character(Kind::Escaped, U'é'),
                                        sequence(Kind::Csi, "\x1b[1c", {{1}, {}, 1})}));
}

}  // namespace
}  // namespace zz
