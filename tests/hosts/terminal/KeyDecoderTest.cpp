#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/terminal/KeyDecoder.h"

namespace zz {

void PrintTo(const KeyEvent& event, std::ostream* os) {
  *os << "{kind " << static_cast<int>(event.kind) << ", code " << int{event.key.code} << ", scan "
      << int{event.key.scanCode} << ", " << testing::PrintToString(event.reply) << "}";
}

namespace {

KeyEvent ch(std::uint8_t code) {
  return {KeyEvent::Kind::Key, characterKey(code), {}};
}
KeyEvent ext(std::uint8_t scanCode) {
  return {KeyEvent::Kind::Key, extendedKey(scanCode), {}};
}
KeyEvent reply(std::string bytes) {
  return {KeyEvent::Kind::Reply, {}, std::move(bytes)};
}
const KeyEvent kBreak{KeyEvent::Kind::Break, {}, {}};
const KeyEvent kCapsLock{KeyEvent::Kind::CapsLock, {}, {}};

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
      // Ordinary characters, as typed, but a letter always as its unshifted key: Shift and
      // the player's Caps Lock look alike, and the console's Caps Lock makes it a capital.
      {"any", "a", {ch('a')}},
      {"any", "Z9 ,", {ch('z'), ch('9'), ch(' '), ch(',')}},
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
      {"tmux", "\x1b[I\x1b[O\x1b[?1;2$y\x1b[<0;3;4M", {}},  // reports that are no keys
      // VT220 and rxvt.
      {"vt220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {ext(59), ext(60), ext(61), ext(62)}},
      {"rxvt", "\x1b[7~\x1b[8~", {ext(71), ext(79)}},
      {"rxvt", "\x1b[5^\x1b[6^\x1b[7^\x1b[8^", {ext(132), ext(118), ext(119), ext(117)}},
      {"rxvt", "\x1b[11^\x1b[2$", {ext(94), ext(82)}},
      {"rxvt", "\x1bOd\x1bOc\x1b[a", {ext(115), ext(116), ext(72)}},
      {"rxvt", "\x1b[25~\x1b[34~", {ext(86), ext(93)}},  // Shift+F3 and Shift+F10
      // The Linux console.
      {"linux", "\x1b[[A\x1b[[B\x1b[[E", {ext(59), ext(60), ext(63)}},
      // The keyboard protocol (flags 1, 4 and 8): Shift is known, so a letter comes as the PC
      // gives it before its Caps Lock; the shifted key, where given, is what Shift typed.
      {"protocol", "\x1b[98u\x1b[98:66;2u", {ch('b'), ch('B')}},
      // The lock states beside the modifiers change nothing.
      {"protocol", "\x1b[98;65u\x1b[98;66u\x1b[98;194u", {ch('b'), ch('B'), ch('B')}},
      {"protocol", "\x1b[38:49;2u\x1b[233u\x1b[50;2u", {ch('1'), ch(130), ch('2')}},
      {"protocol", "\x1b[97;2u", {ch('A')}},  // Shift without the shifted key: a capital
      {"protocol", "\x1b[57358u\x1b[57358;65u", {kCapsLock, kCapsLock}},
      {"protocol", "\x1b[13u\x1b[9u\x1b[127u\x1b[27u", {ch(13), ch(9), ch(8), ch(27)}},
      {"protocol", "\x1b[9;2u\x1b[99;5u\x1b[97;3u", {ext(15), ch(3), ext(30)}},
      {"protocol", "\x1b[92;5u\x1b[57362;5u", {kBreak, kBreak}},
      {"protocol",
       "\x1b[57399u\x1b[57408u\x1b[57414u\x1b[57419u",
       {ch('0'), ch('9'), ch(13), ext(72)}},
      {"protocol", "\x1b[57441;2u\x1b[57360u\x1b[128512u", {}},  // Shift, Num Lock, an emoji
      {"protocol", "\x1b[1;2P\x1b[13~\x1b[1;1:1A", {ext(84), ext(61), ext(72)}},
      // Keys let go, where the terminal reports event types, are no keys.
      {"protocol", "\x1b[98;1:3u\x1b[1;1:3A\x1b[57358;1:3u\x1b[98;1:2u", {ch('b')}},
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
       {ch('a')}},  // a character broken off by ASCII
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

TEST(KeyDecoderTest, WhatTheTerminalSendsThatIsNoKeyIsNeverTyped) {
  const std::string st = "\x1b\\";
  const std::vector<std::pair<std::string, std::vector<KeyEvent>>> table = {
      // Replies to questions reach whoever asked, whole.
      {"\x1b]11;rgb:0000/0000/0000\x07", {reply("\x1b]11;rgb:0000/0000/0000\x07")}},
      {"\x1b]0\x07", {reply("\x1b]0\x07")}},  // not Alt+] and a 0 that leaves the menu
      {"\x1b]4;6;rgb:0000/cdcd/cdcd" + st, {reply("\x1b]4;6;rgb:0000/cdcd/cdcd" + st)}},
      {"\x1bP>|XTerm(379)" + st + "a", {reply("\x1bP>|XTerm(379)" + st), ch('a')}},
      {"\x1bP1$r0;38:2::1:2:3m" + st, {reply("\x1bP1$r0;38:2::1:2:3m" + st)}},
      {"\x1b[?62;22c\x1b[>1;4000;29c\x1b[?9u",
       {reply("\x1b[?62;22c"), reply("\x1b[>1;4000;29c"), reply("\x1b[?9u")}},
      // A DA reply longer than a key's sequence.
      {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28;29c",
       {reply("\x1b[?64;1;2;6;9;15;16;17;18;21;22;28;29c")}},
      // Strings nobody asked for are dropped.
      {"\x1b_Gi=1;OK" + st + "\x1b^pm" + st + "\x1bXsos" + st + "b", {ch('b')}},
      // Broken off: by a new sequence, by CAN or SUB, by a control byte.
      {"\x1b]11;rgb\x1b[A", {ext(72)}},
      {"\x1bP+r\x18"
       "c\x1b]0\x1a"
       "d",
       {ch('c'), ch('d')}},
      {"\x1bO5\x0f", {ch(15)}},       // the digit of a cut SS3 is not typed
      {"\x1b[[\x1b[20~", {ext(67)}},  // nor is a CSI cut after ESC [ [: F9 comes
      {"\x1b[[\r", {ch(13)}},
  };
  for (const auto& [bytes, events] : table) {
    KeyDecoder whole;
    EXPECT_EQ(decodeAll(whole, bytes), events) << testing::PrintToString(bytes);
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      KeyDecoder decoder;
      std::vector<KeyEvent> out;
      decoder.feed(std::string_view(bytes).substr(0, cut), out);
      decoder.feed(std::string_view(bytes).substr(cut), out);
      decoder.flush(out);
      EXPECT_EQ(out, events) << testing::PrintToString(bytes) << " cut at " << cut;
    }
  }
}

TEST(KeyDecoderTest, AStringTooLongIsDroppedToItsEndOrAPause) {
  const std::string body(3 * KeyDecoder::kMaxStringBytes, '1');
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.feed("\x1b]11;", out);
  for (std::size_t at = 0; at < body.size(); at += 100) decoder.feed(body.substr(at, 100), out);
  EXPECT_TRUE(decoder.pending());
  decoder.feed("\x1b\\x", out);
  EXPECT_EQ(out, std::vector<KeyEvent>{ch('x')});
  // A pause ends it too: keys after it are keys.
  out.clear();
  decoder.feed("\x1bP" + body, out);
  decoder.flush(out);
  decoder.feed("y", out);
  EXPECT_EQ(out, std::vector<KeyEvent>{ch('y')});
}

TEST(KeyDecoderTest, OptionsForTheLinuxConsoleAndLatin1Terminals) {
  KeyDecoder linuxConsole({.encoding = InputEncoding::Utf8, .linuxConsoleFunctionKeys = true});
  EXPECT_EQ(decodeAll(linuxConsole, "\x1b[25~\x1b[26~\x1b[34~"),
            (std::vector<KeyEvent>{ext(84), ext(85), ext(91)}));
  KeyDecoder latin1({.encoding = InputEncoding::Latin1});
  EXPECT_EQ(decodeAll(latin1, "\xe9\xc9\x80"), (std::vector<KeyEvent>{ch(130), ch(144)}));
  // Where a byte is a character, 8-bit introducers and terminators are understood.
  EXPECT_EQ(
      decodeAll(latin1,
                "\x9d"
                "0;t\x9c\x9b"
                "A\x90>|x\x9c\x8fP"),
      (std::vector<KeyEvent>{reply("\x1b]0;t\x9c"), ext(72), reply("\x1bP>|x\x9c"), ext(59)}));
  // In UTF-8 those bytes are parts of characters, and C1 characters are no keys.
  KeyDecoder utf8;
  EXPECT_EQ(decodeAll(utf8,
                      "\xc2\x9b"
                      "A"),
            std::vector<KeyEvent>{ch('a')});
}

}  // namespace
}  // namespace zz
