#include <gtest/gtest.h>

#include "console/Console.h"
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
