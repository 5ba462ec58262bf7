/*
 * Checks tone timing at two levels: the pure conversions and the Speaker on times passed in by
 * hand, then playTone on the fixture's host, whose clock moves when a call waits. Lengths are
 * counted in units of 1/32 tick and turned into nanoseconds from the start of the timeline, so
 * that tones join without gaps. The host records each tone with its start, its end and the time it
 * was stopped.
 */
#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "console/Speaker.h"

namespace zz {
namespace {

TEST(SpeakerTimingTest, DurationsAreCountedIn32ndsOfATickRoundedHalfUp) {
  struct Case {
    float ticks;
    int units;
  };
  // A length is multiplied by 32 and rounded: 0.1 gives 3.2 and so 3, while 1/64 gives exactly a
  // half and so 1. Results are capped at 65535, which 2048 ticks, or 65536 units, already exceeds.
  const Case cases[] = {{0.1f, 3},      {0.5f, 16},       {2, 64},       {3, 96},
                        {4, 128},       {5, 160},         {1, 32},       {0.01f, 0},
                        {1.0f / 64, 1}, {2047.9f, 65533}, {2048, 65535}, {65535, 65535}};
  for (const Case& c : cases) EXPECT_EQ(durationUnits(c.ticks), c.units) << c.ticks;
}

// The clock is divided by a whole number with the fraction dropped: 1193180 / 1250 is 954.54, so
// the divisor is 954 and the real pitch lies slightly above the one asked for.
TEST(SpeakerTimingTest, ThePitTimerDividesItsClock) {
  EXPECT_DOUBLE_EQ(pitFrequencyHz(1000), 1193180.0 / 1193);
  EXPECT_DOUBLE_EQ(pitFrequencyHz(1250), 1193180.0 / 954);
  EXPECT_DOUBLE_EQ(pitFrequencyHz(37), 1193180.0 / 32248);
  // 1/32 tick is 2048 timer cycles: about 1.716 ms.
  EXPECT_EQ(unitsToNanos(1), 1'716'421);
  // Converting the total keeps the fraction that a single unit drops: 160 times 1,716,421 would be
  // 274,627,360, which is 106 ns short.
  EXPECT_EQ(unitsToNanos(160), 274'627'466);
}

TEST(SpeakerTimingTest, ALateHostStillJoinsTonesOnTheIdealTimeline) {
  Speaker speaker;
  const Tone first = speaker.start(300, 16, 0);
  const Tone onTime = speaker.start(305, 16, first.endNanos - 1);
  // A call 3 ms after the previous end still counts as joined and starts at that end, in the past,
  // so the lateness does not add up. A gap of 50 ms counts as silence.
  const Tone late = speaker.start(310, 16, onTime.endNanos + 3'000'000);
  EXPECT_EQ(onTime.startNanos, first.endNanos);
  EXPECT_EQ(late.startNanos, onTime.endNanos);
  EXPECT_EQ(late.endNanos, unitsToNanos(48));
  // After a real silence the timeline starts again from now.
  const Nanos later = late.endNanos + 50'000'000;
  EXPECT_EQ(speaker.start(320, 16, later).startNanos, later);
}

using PlayToneTest = ConsoleTest;

TEST_F(PlayToneTest, EachCallWaitsForTheToneBeforeAndReturnsOnceItsOwnHasStarted) {
  console.playTone(300, 5);
  EXPECT_EQ(host.now(), 0);
  console.playTone(250, 3);
  EXPECT_EQ(host.now(), unitsToNanos(160));  // about 275 ms
  ASSERT_EQ(host.tones().size(), 2u);
  const Tone second = host.tones()[1].tone;
  EXPECT_EQ(second.frequencyHz, 250);
  EXPECT_EQ(second.startNanos, unitsToNanos(160));
  // The length is the difference of two converted positions, 160 and 160 + 96 units. Converting 96
  // alone could differ by a nanosecond, because fractions are dropped.
  EXPECT_EQ(second.endNanos - second.startNanos, unitsToNanos(256) - unitsToNanos(160));
}

TEST_F(PlayToneTest, ASweepOf241HalfTickTonesLastsExactly241Times16Units) {
  // The frequencies run from 50 to 1250 Hz in steps of 5, which makes 241 tones of 16 units each.
  for (int f = 0; f <= 1200; f += 5) console.playTone(f + 50, 0.5f);
  ASSERT_EQ(host.tones().size(), 241u);
  for (std::size_t i = 1; i < host.tones().size(); ++i) {
    ASSERT_EQ(host.tones()[i].tone.startNanos, host.tones()[i - 1].tone.endNanos);
  }
  EXPECT_EQ(host.tones().back().tone.endNanos, unitsToNanos(241 * 16));
  EXPECT_EQ(host.tones().back().tone.frequencyHz, 1250);
  // The program goes on while the last tone sounds.
  EXPECT_EQ(host.now(), host.tones().back().tone.startNanos);
}

TEST_F(PlayToneTest, AZeroLengthToneStopsTheSoundAtOnceWithoutWaiting) {
  console.playTone(440, 10);
  // 0.01 tick rounds to 0 units. Such a call cuts the sounding tone and adds none to the host's
  // list, so the next tone has index 1 and starts at time 0.
  console.playTone(440, 0.01f);
  EXPECT_EQ(host.now(), 0);
  ASSERT_EQ(host.tones().size(), 1u);
  EXPECT_EQ(host.tones()[0].stoppedAt, 0);
  console.playTone(500, 1);  // nothing left to wait for
  EXPECT_EQ(host.tones()[1].tone.startNanos, 0);
}

TEST_F(PlayToneTest, TheShortestToneLasts3Units) {
  console.playTone(400, 0.1f);
  EXPECT_EQ(host.tones()[0].tone.lengthUnits, 3);
  EXPECT_EQ(host.tones()[0].tone.endNanos, unitsToNanos(3));
}

// The limits themselves, 37 Hz and 65535 ticks, are accepted, and one step beyond is refused. The
// tick limit is on the argument, far above the 2048 ticks at which the length in units is capped.
TEST_F(PlayToneTest, OutOfRangeTonesAreIllegalFunctionCalls) {
  EXPECT_EQ(stopMessage([&] { console.playTone(36, 1); }), "Illegal function call");
  EXPECT_EQ(stopMessage([&] { console.playTone(440, 65536); }), "Illegal function call");
  EXPECT_EQ(stopMessage([&] { console.playTone(440, -1); }), "Illegal function call");
  EXPECT_EQ(stopMessage([&] { console.playTone(37, 65535); }), "");
}

TEST_F(PlayToneTest, KeysTypedDuringATuneWaitForTheNextPoll) {
  // The key arrives at unit 10, while the second playTone is waiting for the first tone to end at
  // unit 160. That wait must not swallow it.
  host.typeAt(unitsToNanos(10), characterKey('2'));
  console.playTone(300, 5);
  console.playTone(250, 3);
  EXPECT_EQ(console.pollKey(), "2");
}

}  // namespace
}  // namespace zz
