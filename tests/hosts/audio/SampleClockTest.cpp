/*
 * Checks SampleClock both ways, time to sample and back, before and after its anchor.
 */
#include <gtest/gtest.h>

#include "hosts/audio/SampleClock.h"

namespace zz {
namespace {

TEST(SampleClockTest, MapsTimesToSamplesExactlyFromItsAnchor) {
  struct Case {
    Nanos nanos;
    std::int64_t sample;
  };
  const SampleClock clock(1000, 5'000'000'000);
  const Case cases[] = {
      {5'000'000'000, 1000},
      {5'000'020'833, 1000},  // 1/48000 s is 20833.3 ns
      {5'000'020'834, 1001},
      {4'999'999'999, 999},  // before the anchor, rounded down too
      {4'999'979'166, 998},
      {5'000'000'000 + 86'400LL * 1'000'000'000, 1000 + 86'400LL * 48'000},  // a day on
  };
  for (const Case& c : cases) EXPECT_EQ(clock.sampleAt(c.nanos), c.sample) << c.nanos;
}

TEST(SampleClockTest, EachSampleBeginsAtTheTimeThatMapsBackToIt) {
  const SampleClock clock(-7, 123'456'789);
  // Steps of 7 still meet every fraction of a nanosecond, as 3 samples last exactly 62500 ns.
  for (std::int64_t s = -50'000; s < 50'000; s += 7) {
    const Nanos begins = clock.nanosAt(s);
    ASSERT_EQ(clock.sampleAt(begins), s);
    // nanosAt must give the sample's first whole nanosecond, so it rounds up: 20833.3 becomes
    // 20834.
    ASSERT_EQ(clock.sampleAt(begins - 1), s - 1);
  }
}

}  // namespace
}  // namespace zz
