/*
 * Types keys into a keyboard buffer and polls them back as texts: one character for a character
 * key, a zero and a scan code for an extended key. The first tests use a Keyboard alone, where an
 * empty poll returns at once. The ConsoleKeyTest ones poll through a Console, where an empty poll
 * waits on the scripted host, so keys are queued on the host before the call that needs them.
 */
#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "console/Keyboard.h"

namespace zz {
namespace {

// Builds the text from codes because a literal such as "\0K" would end at its zero byte when
// turned into a string, giving an empty text.
std::string text(std::initializer_list<int> codes) {
  std::string out;
  for (int c : codes) out += static_cast<char>(c);
  return out;
}

TEST(KeyboardTest, AnEmptyPollReturnsTheEmptyTextAtOnce) {
  Keyboard keyboard;
  EXPECT_EQ(keyboard.pollKey(), "");
  EXPECT_FALSE(keyboard.hasKey());
}

TEST(KeyboardTest, KeysComeBackInTheOrderTyped) {
  Keyboard keyboard;
  keyboard.type(characterKey('1'));
  keyboard.type(extendedKey(scan::kLeft));
  keyboard.type(characterKey(13));
  EXPECT_EQ(keyboard.pollKey(), "1");
  EXPECT_EQ(keyboard.pollKey(), text({0, 75}));
  EXPECT_EQ(keyboard.pollKey(), "\r");
  EXPECT_EQ(keyboard.pollKey(), "");
}

TEST(KeyboardTest, FifteenKeysWaitAndASixteenthIsRefused) {
  Keyboard keyboard;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(keyboard.type(characterKey('A' + i)));
  EXPECT_FALSE(keyboard.type(characterKey('Z')));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(keyboard.pollKey(), std::string(1, 'A' + i));
  EXPECT_EQ(keyboard.pollKey(), "");
  EXPECT_TRUE(keyboard.type(characterKey('Z')));  // room again
}

TEST(KeyboardTest, FunctionKeysGiveTheirTextsOrTheirExtendedCodes) {
  Keyboard keyboard;
  keyboard.type(extendedKey(scan::kF1));
  EXPECT_EQ(keyboard.pollKey(), text({0, 59}));  // before any text is set

  // An empty text counts as none: F3 (61, two after F1's 59) still gives its extended code below.
  // Shift+F1 does not share F1's text.
  for (int n = 1; n <= 10; ++n) keyboard.setFunctionKeyText(n, "");
  keyboard.setFunctionKeyText(1, "\x90");
  keyboard.setFunctionKeyText(2, "\x8F");
  for (std::uint8_t s : {scan::kF1, scan::kF2, std::uint8_t{61}, scan::kShiftF1}) {
    keyboard.type(extendedKey(s));
  }
  EXPECT_EQ(keyboard.pollKey(), "\x90");
  EXPECT_EQ(keyboard.pollKey(), "\x8F");
  EXPECT_EQ(keyboard.pollKey(), text({0, 61}));
  EXPECT_EQ(keyboard.pollKey(), text({0, 84}));
}

TEST(KeyboardTest, ALongFunctionKeyTextIsCutTo15AndDeliveredOnePollEach) {
  Keyboard keyboard;
  keyboard.setFunctionKeyText(3, "ABCDEFGHIJKLMNOPQRST");
  keyboard.type(extendedKey(61));
  keyboard.type(characterKey('z'));
  std::string delivered;
  for (int i = 0; i < 15; ++i) delivered += keyboard.pollKey();
  // Of the 20 letters A to T, the last five are dropped.
  EXPECT_EQ(delivered, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(keyboard.pollKey(), "z");  // the text comes before any other key
}

TEST(KeyboardTest, ForcedCapsLockSwapsTheCaseOfLetters) {
  Keyboard keyboard;
  keyboard.type(characterKey('a'));
  keyboard.forceCapsLock();
  // The case is settled when a key is typed, not when it is polled: the first 'a' stays as it was
  // although the lock is on by the time it is read.
  keyboard.type(characterKey('a'));
  keyboard.type(characterKey('A'));  // typed with Shift
  keyboard.type(characterKey('1'));
  keyboard.type(characterKey(0x82));   // é is not a letter key here
  EXPECT_EQ(keyboard.pollKey(), "a");  // typed before Caps Lock was forced
  EXPECT_EQ(keyboard.pollKey(), "A");
  EXPECT_EQ(keyboard.pollKey(), "a");
  EXPECT_EQ(keyboard.pollKey(), "1");
  EXPECT_EQ(keyboard.pollKey(), "\x82");
}

TEST(KeyboardTest, TheCapsLockKeyTurnsTheLockOffAndOnAgain) {
  Keyboard keyboard;
  keyboard.forceCapsLock();
  keyboard.toggleCapsLock();
  keyboard.type(characterKey('b'));
  keyboard.toggleCapsLock();
  keyboard.type(characterKey('b'));
  EXPECT_TRUE(keyboard.capsLock());
  EXPECT_EQ(keyboard.pollKey(), "b");
  EXPECT_EQ(keyboard.pollKey(), "B");
}

TEST(KeyboardTest, BreakDropsTypedKeysAndTheRestOfAFunctionText) {
  Keyboard keyboard;
  keyboard.setFunctionKeyText(3, "XYZ");
  keyboard.type(extendedKey(61));
  keyboard.type(characterKey('Q'));
  EXPECT_EQ(keyboard.pollKey(), "X");
  // "YZ" and the Q are still waiting here. The break removes them and leaves two polls of its own.
  keyboard.pressBreak();
  EXPECT_EQ(keyboard.pollKey(), "\x03");
  EXPECT_EQ(keyboard.pollKey(), text({0, 0}));
  EXPECT_EQ(keyboard.pollKey(), "");
}

using ConsoleKeyTest = ConsoleTest;

TEST_F(ConsoleKeyTest, AnEmptyPollHandsControlToTheHostUntilAKeyComes) {
  // The host hands this key over once the console waits, so the first poll still returns empty and
  // the second finds it.
  host.typeWhenWaiting("K");
  EXPECT_EQ(console.pollKey(), "");  // this poll found nothing and waited
  EXPECT_EQ(host.waitCount(), 1);
  EXPECT_EQ(console.pollKey(), "K");
  // With the script used up, a further wait throws instead of hanging the test.
  EXPECT_THROW(console.pollKey(), HeadlessHost::ScriptEnded);
}

TEST_F(ConsoleKeyTest, BreakStopsTheToneAtOnceAndPollsAsCode3) {
  console.playTone(440, 18.2f);
  host.breakAt(100'000'000);
  host.typeWhenWaiting("A");
  console.playTone(880, 1);  // waits for the first tone; the break cuts it at 0.1 s
  ASSERT_EQ(host.tones().size(), 2u);
  EXPECT_EQ(host.tones()[0].stoppedAt, 100'000'000);
  // The second tone starts at the moment the first is cut, not when it would have run out.
  EXPECT_EQ(host.tones()[1].tone.startNanos, 100'000'000);
  EXPECT_EQ(console.pollKey(), "\x03");
  EXPECT_EQ(console.pollKey(), text({0, 0}));
}

TEST_F(ConsoleKeyTest, SetFunctionKeyTextChecksTheKeyNumber) {
  // 0 and 11 lie just outside the valid numbers 1 to 10.
  EXPECT_EQ(stopMessage([&] { console.setFunctionKeyText(0, ""); }), "Illegal function call");
  EXPECT_EQ(stopMessage([&] { console.setFunctionKeyText(11, ""); }), "Illegal function call");
  EXPECT_EQ(stopMessage([&] { console.setFunctionKeyText(10, "x"); }), "");
}

}  // namespace
}  // namespace zz
