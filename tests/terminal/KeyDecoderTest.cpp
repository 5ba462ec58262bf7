#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/terminal/KeyDecoder.h"

namespace zz {
namespace {

KeyEvent ch(std::uint8_t code) {
  return {KeyEvent::Kind::Key, characterKey(code)};
}
KeyEvent ext(std::uint8_t scanCode) {
  return {KeyEvent::Kind::Key, extendedKey(scanCode)};
}
const KeyEvent kBreak{KeyEvent::Kind::Break, {}};

std::vector<KeyEvent> decodeAll(KeyDecoder& decoder, std::string_view bytes) {
  std::vector<KeyEvent> out;
  decoder.feed(bytes, out);
  decoder.flush(out);
  return out;
}

struct Case {
  const char* family;
  std::string bytes;
  std::vector<KeyEvent> keys;
};

// What each terminal family sends for the keys the game and the line entry act on, and the
// PC keystrokes they must become.
const std::vector<Case>& cases() {
  static const std::vector<Case> kCases = {
      // Ordinary characters, as typed: Caps Lock is the console's business.
      {"any", "a", {ch('a')}},
      {"any", "Z9 ,", {ch('Z'), ch('9'), ch(' '), ch(',')}},
      {"any", "\r", {ch(13)}},
      {"any", "\t", {ch(9)}},
      {"any", "\x7f", {ch(8)}},
      {"any", "\x08", {ch(8)}},
      {"any", "\x03\x01\x1a\x0e\x05", {ch(3), ch(1), ch(26), ch(14), ch(5)}},
      {"any", "\x1c", {kBreak}},
      {"any", std::string(1, '\0'), {ext(3)}},
      {"any",
       "\xc3\xa9\xc3\xa0\xc3\xa8\xc3\xb9\xc3\xa7\xc3\x89",
       {ch(130), ch(133), ch(138), ch(151), ch(135), ch(144)}},
      {"any", "\xe2\x82\xac\xf0\x9f\x98\x80x", {ch('x')}},  // no code page 437 form: dropped
      {"any", "\xe2\x94\x80", {ch(196)}},
      // Alt with a key: Esc first.
      {"any",
       "\x1bq\x1b"
       "a\x1bm\x1bZ",
       {ext(16), ext(30), ext(50), ext(44)}},
      {"any",
       "\x1b"
       "1\x1b"
       "0\x1b\x7f",
       {ext(120), ext(129), ext(14)}},
      {"any", "\x1b\x1b", {ch(27), ch(27)}},
      // xterm, tmux, screen.
      {"xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(59), ext(60), ext(61), ext(62)}},
      {"xterm", "\x1b[15~\x1b[17~\x1b[21~", {ext(63), ext(64), ext(68)}},
      {"xterm", "\x1b[23~\x1b[24~", {ext(59), ext(60)}},  // F11 and F12: F1's and F2's second keys
      {"xterm", "\x1b[1;2P\x1b[1;5Q\x1b[1;3R", {ext(84), ext(95), ext(106)}},
      {"xterm", "\x1b[15;2~\x1b[21;5~\x1b[21;3~", {ext(88), ext(103), ext(113)}},
      {"xterm", "\x1b[A\x1b[B\x1b[C\x1b[D", {ext(72), ext(80), ext(77), ext(75)}},
      {"xterm", "\x1bOA\x1bOD", {ext(72), ext(75)}},
      {"xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", {ext(71), ext(79), ext(71), ext(79)}},
      {"xterm", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {ext(82), ext(83), ext(73), ext(81)}},
      {"xterm", "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F", {ext(115), ext(116), ext(119), ext(117)}},
      {"xterm", "\x1b[6;5~\x1b[5;5~\x1b[1;2A", {ext(118), ext(132), ext(72)}},
      {"xterm", "\x1b[Z", {ext(15)}},
      {"xterm", "\x1b[5D", {ext(115)}},  // the older form, modifier alone
      {"xterm", "\x1bOM\x1bOp\x1bOy", {ch(13), ch('0'), ch('9')}},  // keypad, application mode
      {"tmux", "\x1b[1~\x1b[4~", {ext(71), ext(79)}},
      {"tmux", "\x1b[?1;2c\x1b[>0;95;0c\x1b[I", {}},  // replies and focus reports are no keys
      // VT220 and rxvt.
      {"vt220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {ext(59), ext(60), ext(61), ext(62)}},
      {"rxvt", "\x1b[7~\x1b[8~", {ext(71), ext(79)}},
      {"rxvt", "\x1b[5^\x1b[6^\x1b[7^\x1b[8^", {ext(132), ext(118), ext(119), ext(117)}},
      {"rxvt", "\x1b[11^\x1b[2$", {ext(94), ext(82)}},
      {"rxvt", "\x1bOd\x1bOc\x1b[a", {ext(115), ext(116), ext(72)}},
      {"rxvt", "\x1b[25~\x1b[34~", {ext(86), ext(93)}},  // Shift+F3 and Shift+F10
      // The Linux console.
      {"linux", "\x1b[[A\x1b[[B\x1b[[E", {ext(59), ext(60), ext(63)}},
  };
  return kCases;
}

TEST(KeyDecoderTest, EveryFamilysSequencesBecomePcKeys) {
  for (const Case& c : cases()) {
    KeyDecoder decoder;
    EXPECT_EQ(decodeAll(decoder, c.bytes), c.keys)
        << c.family << " " << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoderTest, SequencesSplitAcrossReadsAreJoined) {
  for (const Case& c : cases()) {
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      KeyDecoder decoder;
      std::vector<KeyEvent> out;
      decoder.feed(std::string_view(c.bytes).substr(0, cut), out);
      decoder.feed(std::string_view(c.bytes).substr(cut), out);
      // A read that ends on an Esc leaves it pending; the next read settles it.
      decoder.flush(out);
      EXPECT_EQ(out, c.keys) << c.family << " " << testing::PrintToString(c.bytes) << " cut at "
                             << cut;
    }
  }
}

TEST(KeyDecoderTest, UnfinishedInputWaitsUntilFlushed) {
  struct Pending {
    std::string bytes;
    std::vector<KeyEvent> onFlush;
  };
  const std::vector<Pending> table = {
      {"\x1b", {ch(27)}},    // a lone Esc is the Esc key
      {"\x1b[", {ext(26)}},  // Alt+[
      {"\x1bO", {ext(24)}},  // Alt+O
      {"\x1b[1;5", {}},      // a sequence cut short for good
      {"\xc3", {}},          // half a character
      {"\xe2\x94", {}},
  };
  for (const Pending& p : table) {
    KeyDecoder decoder;
    std::vector<KeyEvent> out;
    decoder.feed(p.bytes, out);
    EXPECT_TRUE(out.empty()) << testing::PrintToString(p.bytes);
    EXPECT_TRUE(decoder.pending());
    decoder.flush(out);
    EXPECT_EQ(out, p.onFlush) << testing::PrintToString(p.bytes);
    EXPECT_FALSE(decoder.pending());
    // Nothing of it leaks into the next key.
    out.clear();
    decoder.feed("x", out);
    EXPECT_EQ(out, std::vector<KeyEvent>{ch('x')});
  }
}

TEST(KeyDecoderTest, GarbageIsDroppedAndTheNextKeyStillComes) {
  const std::vector<std::pair<std::string, std::vector<KeyEvent>>> table = {
      {"\xff\xfe\x80"
       "a",
       {ch('a')}},
      {"\xc3"
       "A",
       {ch('A')}},  // a character broken off by ASCII
      {"\xed\xa0\x80"
       "b",
       {ch('b')}},  // a surrogate
      {"\xe0\x80\x80"
       "c",
       {ch('c')}},  // overlong
      {"\x1b[" + std::string(40, '1') + "~d", {ch('d')}},
      {"\x1b[12\r", {ch(13)}},  // a control byte breaks a sequence off
      {"\x1b[99~\x1b[1;5X\x1bO\r", {ext(24), ch(13)}},
  };
  for (const auto& [bytes, keys] : table) {
    KeyDecoder decoder;
    EXPECT_EQ(decodeAll(decoder, bytes), keys) << testing::PrintToString(bytes);
  }
}

TEST(KeyDecoderTest, OptionsForTheLinuxConsoleAndLatin1Terminals) {
  KeyDecoder linuxConsole({.encoding = InputEncoding::Utf8, .linuxConsoleFunctionKeys = true});
  EXPECT_EQ(decodeAll(linuxConsole, "\x1b[25~\x1b[26~\x1b[34~"),
            (std::vector<KeyEvent>{ext(84), ext(85), ext(91)}));
  KeyDecoder latin1({.encoding = InputEncoding::Latin1});
  EXPECT_EQ(decodeAll(latin1, "\xe9\xc9\x80"), (std::vector<KeyEvent>{ch(130), ch(144)}));
}

}  // namespace
}  // namespace zz
