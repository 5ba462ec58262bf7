/*
 * Converts both ways around the anchor, rounding down to samples and up to nanoseconds, so
 * sampleAt(nanosAt(s)) gives s back.
 */
#include "hosts/audio/SampleClock.h"

namespace zz {
namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

// Divisions rounding down and up, the same way before the anchor as after it.
std::int64_t floorDivide(__int128 numerator, std::int64_t denominator) {
  __int128 quotient = numerator / denominator;
  // Division truncates toward zero, so an inexact negative quotient is one too high: -1 / 48000
  // gives 0 and must become -1.
  if (numerator % denominator != 0 && numerator < 0) --quotient;
  return static_cast<std::int64_t>(quotient);
}

std::int64_t ceilDivide(__int128 numerator, std::int64_t denominator) {
  return -floorDivide(-numerator, denominator);
}

}  // namespace

std::int64_t SampleClock::sampleAt(Nanos nanos) const {
  // In 64 bits, the product with 48000 would overflow after about 53 hours.
  const __int128 elapsed = static_cast<__int128>(nanos) - anchorNanos_;
  return anchorSample_ + floorDivide(elapsed * kSampleRateHz, kNanosPerSecond);
}

Nanos SampleClock::nanosAt(std::int64_t sample) const {
  const __int128 elapsed = static_cast<__int128>(sample) - anchorSample_;
  return anchorNanos_ + ceilDivide(elapsed * kNanosPerSecond, kSampleRateHz);
}

}  // namespace zz
