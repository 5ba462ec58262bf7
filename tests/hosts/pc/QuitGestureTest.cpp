/*
 * Feeds timed keys to a gesture that remembers an earlier Ctrl-C: the first press arms it, a
 * second less than a second later ends the run and disarms it, and other keys leave it as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hosts/pc/QuitGesture.h"

namespace zz {
namespace {

constexpr Nanos kMs = 1'000'000;

TEST(QuitGestureTest, CtrlCTwiceWithinASecondEndsTheProgram) {
  struct Press {
    KeyStroke key;
    Nanos atMs;
    bool ends;
  };
  const KeyStroke ctrlC = characterKey(3);
  // The limit itself is too late: in "a second apart" the press at 1000 counts as a new first one,
  // so 1500, 500 ms after it, ends the run.
  const std::vector<std::pair<const char*, std::vector<Press>>> table = {
      {"twice quickly", {{ctrlC, 0, false}, {ctrlC, 999, true}}},
      {"a second apart", {{ctrlC, 0, false}, {ctrlC, 1000, false}, {ctrlC, 1500, true}}},
      {"other keys between",
       {{ctrlC, 10, false},
        {characterKey('c'), 20, false},
        {extendedKey(3), 30, false},
        {ctrlC, 40, true}}},
      {"a third press starts again", {{ctrlC, 0, false}, {ctrlC, 100, true}, {ctrlC, 200, false}}},
      {"other keys alone", {{characterKey(27), 0, false}, {characterKey(27), 10, false}}},
  };
  for (const auto& [name, presses] : table) {
    SCOPED_TRACE(name);
    // New for each row, since an armed gesture would carry over into the next.
    QuitGesture gesture;
    for (const Press& press : presses) {
      EXPECT_EQ(gesture.keyTyped(press.key, press.atMs * kMs), press.ends) << press.atMs;
    }
  }
}

TEST(QuitGestureTest, ArmedUntilASecondAfterTheFirstPress) {
  QuitGesture gesture;
  EXPECT_FALSE(gesture.armedUntil());
  gesture.keyTyped(characterKey(3), 5 * kMs);
  EXPECT_EQ(gesture.armedUntil(), 1005 * kMs);
  gesture.keyTyped(characterKey(3), 6 * kMs);
  EXPECT_FALSE(gesture.armedUntil());
}

}  // namespace
}  // namespace zz
