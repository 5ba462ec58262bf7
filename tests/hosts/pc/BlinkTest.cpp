/*
 * Checks the blink's phase at a given time and the time of its next change against each other,
 * with frame numbers turned into nanoseconds as the common measure.
 */
#include <gtest/gtest.h>

#include "hosts/pc/Blink.h"

namespace zz {
namespace {

// When the PC shows frame `frame` of its 70 a second.
Nanos frameStart(int frame) {
  // Rounded up, so the time never falls before the frame begins: frame 16 starts at 228571428.57
  // ns and gives 228571429.
  return (static_cast<Nanos>(frame) * 1'000'000'000 + 69) / 70;
}

TEST(BlinkTest, SixteenFramesShownAndSixteenHiddenAtSeventyHertz) {
  // Ten minutes of frames.
  for (int frame = 0; frame < 70 * 600; ++frame) {
    const bool shown = (frame / 16) % 2 == 0;
    ASSERT_EQ(blinkShown(frameStart(frame), false), shown) << "frame " << frame;
    ASSERT_TRUE(blinkShown(frameStart(frame), true)) << "frame " << frame;
  }
}

TEST(BlinkTest, TheNextChangeIsTheFirstTimeThePhaseDiffers) {
  for (Nanos now : {Nanos{0}, Nanos{1}, kBlinkPhaseNanos - 1, kBlinkPhaseNanos,
                    frameStart(16 * 9 + 5), Nanos{3'600'000'000'000}}) {
    const Nanos next = nextBlinkChange(now);
    EXPECT_GT(next, now);
    EXPECT_LE(next - now, kBlinkPhaseNanos);
    // The phase must hold until the last nanosecond before the change; frame 149 tries this from a
    // hidden phase, as 149 / 16 is 9, odd.
    EXPECT_EQ(blinkShown(next - 1, false), blinkShown(now, false)) << now;
    EXPECT_NE(blinkShown(next, false), blinkShown(now, false)) << now;
  }
}

}  // namespace
}  // namespace zz
