#include <gtest/gtest.h>

#include <csignal>

#include "console/Console.h"
#include "console/PcColors.h"
#include "hosts/headless/HeadlessHost.h"

namespace zz {
namespace {

// A console on the headless host, its script and its records read back.
class HeadlessScriptTest : public ::testing::Test {
 protected:
  HeadlessHost host;
  Console console{host};
};

TEST_F(HeadlessScriptTest, KeysForTheNextWaitAreNotDeliveredDuringATone) {
  host.typeWhenWaiting("1");
  console.playTone(440, 2);
  console.playTone(440, 2);  // waits for the tone: the scripted key stays in the script
  EXPECT_FALSE(host.scriptDone());
  EXPECT_EQ(console.pollKey(), "");
  EXPECT_EQ(console.pollKey(), "1");
}

TEST_F(HeadlessScriptTest, TimedKeysMoveTheClockWhenTheProgramWaitsForThem) {
  host.typeAt(5'000'000'000, characterKey('9'));
  EXPECT_EQ(console.pollKey(), "");
  EXPECT_EQ(host.now(), 5'000'000'000);
  EXPECT_EQ(console.pollKey(), "9");
}

// The kit's loop wakes at each blink phase of a blinking screen; the virtual clock goes
// through them to the key, and a wait for a key nothing will type ends the script at once.
TEST_F(HeadlessScriptTest, ABlinkingScreenTakesItsTimedKeyAndEndsTheScriptWhereItStands) {
  console.setColor(blinking(color::kYellow), 0);
  console.printText("VOTRE CHOIX");
  host.typeAt(3'000'000'000, characterKey('4'));
  EXPECT_EQ(console.pollKey(), "");
  EXPECT_EQ(host.now(), 3'000'000'000);
  EXPECT_EQ(console.pollKey(), "4");
  EXPECT_THROW(console.pollKey(), HeadlessHost::ScriptEnded);
  EXPECT_EQ(host.now(), 3'000'000'000);
}

// What the display reports comes at the next wait, before the keys scripted, and the loop
// turns it into the run's end or a new day.
TEST_F(HeadlessScriptTest, WhatTheDisplayReportsComesBeforeTheScript) {
  host.typeWhenWaiting("1");
  host.reportAtNextWait(PlatformEvent::closed(SIGTERM));
  try {
    console.pollKey();
    ADD_FAILURE() << "the run was not closed";
  } catch (const HostClosed& closed) {
    EXPECT_EQ(closed.signal, SIGTERM);
  }
  host.reportAtNextWait(PlatformEvent::listsOffered());
  EXPECT_THROW(console.pollKey(), ListsOffered);
  EXPECT_FALSE(host.scriptDone());
  EXPECT_EQ(console.pollKey(), "");
  EXPECT_EQ(console.pollKey(), "1");
}

// As in the terminal and the window: the first Ctrl+C reaches the program, the second within a
// second ends the run.
TEST_F(HeadlessScriptTest, CtrlCTwiceEndsTheRun) {
  host.typeWhenWaiting(characterKey(3));
  host.typeWhenWaiting(characterKey(3));
  EXPECT_EQ(console.pollKey(), "");
  EXPECT_EQ(console.pollKey(), "\x03");
  try {
    console.pollKey();
    ADD_FAILURE() << "the run was not ended";
  } catch (const HostClosed& closed) {
    EXPECT_EQ(closed.signal, 0);
  }
}

TEST_F(HeadlessScriptTest, PresentsOnlyChangedScreensAndDumpsThemAsText) {
  host.typeWhenWaiting("ab");
  console.setColor(19, 0);
  console.locate(1, 1, 0);
  console.printText("\xC9\xCD\x01");
  EXPECT_EQ(console.pollKey(), "");  // waits, presenting the screen
  EXPECT_EQ(console.pollKey(), "a");
  EXPECT_EQ(console.pollKey(), "");  // waits again: the screen has not changed
  EXPECT_EQ(console.pollKey(), "b");
  EXPECT_EQ(host.presentCount(), 1);
  EXPECT_THROW(console.pollKey(), HeadlessHost::ScriptEnded);
  EXPECT_EQ(host.presentCount(), 1);  // nothing changed since
  const auto text = screenText(host.lastPresented());
  EXPECT_EQ(text[0], "╔═☺" + std::string(37, ' '));
  const auto attributes = screenAttributes(host.lastPresented());
  EXPECT_EQ(attributes[0].substr(0, 8), "3a3a3a70");
  EXPECT_EQ(screenDump(host.lastPresented()).size(), text[0].size() + 1 + 24 * 41 + 25 * 81);
}

}  // namespace
}  // namespace zz
