#include <gtest/gtest.h>

#include "hosts/audio/IdleRelease.h"

namespace zz {
namespace {

constexpr Nanos kMillis = 1'000'000;

Tone toneOf(Nanos start, Nanos end) {
  return Tone{440, pitFrequencyHz(440), start, end, 0};
}

// Whether `release` lets the device go at `now`, with nothing left to hear; fails the test
// where it asks before the time has come.
bool wakeAt(IdleRelease& release, Nanos now, bool playedOut = true) {
  const Nanos due = release.nextWakeNanos();
  return release.wake(now, [&] {
    EXPECT_GE(now, due) << "asked before its time";
    return playedOut;
  });
}

// The device goes the while after the last sound's end, its lag counted; a stop brings the
// end forward.
TEST(IdleReleaseTest, LetsTheDeviceGoAWhileAfterTheLastSoundHasPlayedOut) {
  IdleRelease release(300 * kMillis);
  EXPECT_EQ(release.nextWakeNanos(), kNever);
  EXPECT_FALSE(wakeAt(release, 0));  // nothing held
  release.taken(10 * kMillis);
  release.toneStarted(toneOf(0, 100 * kMillis));
  release.toneStarted(toneOf(100 * kMillis, 200 * kMillis));
  EXPECT_EQ(release.nextWakeNanos(), 510 * kMillis);
  release.toneStopped(150 * kMillis);
  EXPECT_EQ(release.nextWakeNanos(), 460 * kMillis);
  EXPECT_FALSE(wakeAt(release, 460 * kMillis - 1));
  EXPECT_TRUE(wakeAt(release, 460 * kMillis));
  EXPECT_EQ(release.nextWakeNanos(), kNever);
  EXPECT_FALSE(wakeAt(release, 470 * kMillis));  // gone already
}

// A device that has not played all it was given when its time comes is kept, and gets the
// whole while again from then.
TEST(IdleReleaseTest, ADeviceFallenBehindGetsTheWhileAgain) {
  IdleRelease release(300 * kMillis);
  release.taken(10 * kMillis);
  release.toneStarted(toneOf(0, 100 * kMillis));
  EXPECT_FALSE(wakeAt(release, 500 * kMillis, false));
  EXPECT_EQ(release.nextWakeNanos(), 810 * kMillis);
  EXPECT_TRUE(wakeAt(release, 810 * kMillis));
}

// Let go some other way, it wakes nothing; taken again, with the lag of the device it now is.
TEST(IdleReleaseTest, ADeviceTakenAgainIsTimedFromItsNewTones) {
  IdleRelease release;
  release.taken(10 * kMillis);
  release.toneStarted(toneOf(0, 100 * kMillis));
  release.letGo();
  EXPECT_EQ(release.nextWakeNanos(), kNever);
  release.taken(20 * kMillis);
  release.toneStarted(toneOf(5'000 * kMillis, 5'100 * kMillis));
  EXPECT_EQ(release.nextWakeNanos(), 5'120 * kMillis + IdleRelease::kReleaseAfterNanos);
}

}  // namespace
}  // namespace zz
