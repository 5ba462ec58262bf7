/*
 * Converts tone lengths and pitches to PC timer terms and places tones on a timeline, where start
 * extends a run of joined tones and stop ends it.
 */
#include "console/Speaker.h"

#include <cmath>

namespace zz {

Nanos unitsToNanos(std::int64_t units) {
  // 128-bit so that a run of joined tones never overflows.
  const __int128 cycles = static_cast<__int128>(units) * kPitCyclesPerUnit;
  return static_cast<Nanos>(cycles * 1'000'000'000 / kPitClockHz);
}

int durationUnits(float durationTicks) {
  // 2048 ticks would give 65536 units, one past the cap.
  if (durationTicks >= 2048.0f) return 65535;
  return static_cast<int>(std::floor(static_cast<double>(durationTicks) * 32.0 + 0.5));
}

double pitFrequencyHz(int frequencyHz) {
  // The whole-number divisor shifts the pitch: 1000 Hz gives 1193, so about 1000.15 Hz. The
  // request must be from 1 to kPitClockHz.
  const int divisor = kPitClockHz / frequencyHz;
  return static_cast<double>(kPitClockHz) / divisor;
}

Tone Speaker::start(int frequencyHz, int lengthUnits, Nanos now) {
  const bool joins = sounding_ && now <= endNanos_ + kLateJoinNanos;
  if (!joins) {
    originNanos_ = now;
    unitsFromOrigin_ = 0;
  }
  // Computed from the run's total units, so rounding never builds up.
  const Nanos start = originNanos_ + unitsToNanos(unitsFromOrigin_);
  unitsFromOrigin_ += lengthUnits;
  endNanos_ = originNanos_ + unitsToNanos(unitsFromOrigin_);
  sounding_ = true;
  return Tone{frequencyHz, pitFrequencyHz(frequencyHz), start, endNanos_, lengthUnits};
}

bool Speaker::stop(Nanos now) {
  const bool cut = soundingAt(now);
  sounding_ = false;
  endNanos_ = now;
  return cut;
}

}  // namespace zz
