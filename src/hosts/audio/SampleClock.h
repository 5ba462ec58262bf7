#pragma once

#include <cstdint>

#include "console/Speaker.h"

namespace zz {

inline constexpr int kSampleRateHz = 48000;

// Maps the host clock onto sample indices from one anchor, in exact integer arithmetic, so
// that a tone ending at a given nanosecond and the tone starting there share their boundary
// sample, and a run of tones never gains or loses a sample however long it is.
class SampleClock {
 public:
  SampleClock() = default;
  SampleClock(std::int64_t anchorSample, Nanos anchorNanos)
      : anchorSample_(anchorSample), anchorNanos_(anchorNanos) {}

  // The sample that is playing at `nanos` (rounded down).
  std::int64_t sampleAt(Nanos nanos) const;
  // The first nanosecond at which `sample` plays.
  Nanos nanosAt(std::int64_t sample) const;

 private:
  std::int64_t anchorSample_ = 0;
  Nanos anchorNanos_ = 0;
};

}  // namespace zz
