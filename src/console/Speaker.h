#pragma once

#include <cstdint>

#include "console/Nanos.h"

namespace zz {

inline constexpr int kPitClockHz = 1193180;
// A clock tick is 65536 PIT cycles; tone lengths are counted in 1/32 of a tick.
inline constexpr int kPitCyclesPerUnit = 65536 / 32;

// The nanoseconds that `units` 1/32 ticks last, rounded down.
Nanos unitsToNanos(std::int64_t units);
// d ticks as 1/32 ticks: d x 32 rounded, halves up; 65535 from 2048 ticks on.
int durationUnits(float durationTicks);
// The frequency the PC timer really produces for a request of `frequencyHz`.
double pitFrequencyHz(int frequencyHz);

// One tone as hosts render it: its place on the tone timeline and its pitch.
struct Tone {
  int frequencyHz = 0;          // as asked
  double pitFrequencyHz = 0.0;  // 1193180 / floor(1193180 / f)
  Nanos startNanos = 0;
  Nanos endNanos = 0;
  int lengthUnits = 0;  // 1/32 ticks

  friend bool operator==(const Tone&, const Tone&) = default;
};

// The speaker's timeline. Consecutive tones are placed end to start on an ideal timeline of
// whole 1/32 ticks, so that host jitter never adds up; the timeline restarts after a silence.
class Speaker {
 public:
  // When the tone now sounding ends (or ended); kNever is never returned.
  Nanos endNanos() const { return endNanos_; }
  bool soundingAt(Nanos now) const { return sounding_ && now < endNanos_; }

  // Places a tone of `lengthUnits` that the program asks for at `now`, after any wait for the
  // tone before. It follows that tone directly when asked before, or no later than
  // `kLateJoinNanos` after, its end; otherwise it starts at `now`.
  Tone start(int frequencyHz, int lengthUnits, Nanos now);
  // Silences the speaker at `now`; returns whether a tone was cut.
  bool stop(Nanos now);

  // A host that wakes a little late still joins the next tone to the one before.
  static constexpr Nanos kLateJoinNanos = 10'000'000;

 private:
  bool sounding_ = false;
  Nanos originNanos_ = 0;  // start of the current run of joined tones
  std::int64_t unitsFromOrigin_ = 0;
  Nanos endNanos_ = 0;
};

}  // namespace zz
