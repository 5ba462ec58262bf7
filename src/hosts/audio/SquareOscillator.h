#pragma once

#include <cstdint>
#include <vector>

namespace zz {

// A square wave centred on zero, built from its odd harmonics. Harmonics keep their full weight
// up to kFullBandHz and fade out smoothly by kTopHz, well below the Nyquist frequency, so no
// partial ever folds back (no aliasing at any pitch) and a change of pitch never switches a
// partial on or off abruptly.
class SquareOscillator {
 public:
  static constexpr double kFullBandHz = 10000.0;
  static constexpr double kTopHz = 15000.0;

  void setFrequency(double frequencyHz);
  double frequencyHz() const { return frequencyHz_; }
  // The position in the cycle, 0 to 1: 0 is the rising edge, 0.25 the middle of the high half.
  void setPhase(double cycles);
  double phase() const;

  // Writes `count` samples (about -1 to 1) into `out`, advancing the phase.
  void render(float* out, int count);

 private:
  std::vector<double> weights_;  // of the harmonics 1, 3, 5...: (4/pi) x taper / k
  double frequencyHz_ = 0.0;
  double stepCycles_ = 0.0;
  // The phase is counted from the last change of pitch or phase, sample by sample, so that it
  // comes out the same however the samples are split into calls.
  double basePhaseCycles_ = 0.0;
  std::int64_t samplesSinceBase_ = 0;
};

}  // namespace zz
