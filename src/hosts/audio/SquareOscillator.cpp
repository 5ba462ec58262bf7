/*
 * Sums weighted odd harmonics into a square wave, with the phase computed from a base and a sample
 * count. setFrequency() prepares the weights and the phase step that render() then applies to each
 * sample. Changing the pitch moves the base to the current phase, so the wave continues without a
 * break.
 */
#include "hosts/audio/SquareOscillator.h"

#include <cmath>
#include <numbers>

#include "hosts/audio/SampleClock.h"

namespace zz {

void SquareOscillator::setFrequency(double frequencyHz) {
  if (frequencyHz == frequencyHz_) return;
  // Must come before stepCycles_ changes: phase() has to count the past samples at the old pitch.
  setPhase(phase());
  frequencyHz_ = frequencyHz;
  stepCycles_ = frequencyHz / kSampleRateHz;
  weights_.clear();
  // At 4000 Hz, harmonic 1 keeps full weight, harmonic 3 at 12000 Hz has x = 0.4 and taper about
  // 0.65, and harmonic 5 is left out. From kTopHz up there are no weights, and the output is zero.
  for (int k = 1; k * frequencyHz < kTopHz; k += 2) {
    const double harmonicHz = k * frequencyHz;
    double taper = 1.0;
    if (harmonicHz > kFullBandHz) {
      const double x = (harmonicHz - kFullBandHz) / (kTopHz - kFullBandHz);
      taper = 0.5 * (1.0 + std::cos(std::numbers::pi * x));
    }
    weights_.push_back(4.0 / std::numbers::pi * taper / k);
  }
}

void SquareOscillator::setPhase(double cycles) {
  // Wraps either way: 1.25 becomes 0.25, and -0.25 becomes 0.75.
  basePhaseCycles_ = cycles - std::floor(cycles);
  samplesSinceBase_ = 0;
}

double SquareOscillator::phase() const {
  const double cycles = basePhaseCycles_ + static_cast<double>(samplesSinceBase_) * stepCycles_;
  return cycles - std::floor(cycles);
}

void SquareOscillator::render(float* out, int count) {
  // Samples go in small batches, the harmonics in the outer loop: sin(k x) follows from
  // sin((k - 2) x) by a two-term recurrence, and the batch's samples vectorise.
  constexpr int kBatch = 16;
  for (int done = 0; done < count; done += kBatch) {
    const int n = count - done < kBatch ? count - done : kBatch;
    double current[kBatch];
    double previous[kBatch];
    double twiceCos2x[kBatch];
    double sum[kBatch];
    for (int j = 0; j < n; ++j) {
      const double cycles =
          basePhaseCycles_ + static_cast<double>(samplesSinceBase_ + j) * stepCycles_;
      const double s = std::sin(2.0 * std::numbers::pi * (cycles - std::floor(cycles)));
      current[j] = s;    // sin(x)
      previous[j] = -s;  // sin(-x)
      // This is 2cos(2x), from cos(2x) = 1 - 2sin²(x). For x = 30 degrees, s = 0.5 and the factor
      // is 1, so the first step gives 1 x 0.5 + 0.5 = 1, which is sin(90°).
      twiceCos2x[j] = 2.0 - 4.0 * s * s;
      sum[j] = 0.0;
    }
    for (const double weight : weights_) {
      for (int j = 0; j < n; ++j) {
        sum[j] += weight * current[j];
        const double next = twiceCos2x[j] * current[j] - previous[j];
        previous[j] = current[j];
        current[j] = next;
      }
    }
    for (int j = 0; j < n; ++j) out[done + j] = static_cast<float>(sum[j]);
    samplesSinceBase_ += n;
  }
}

}  // namespace zz
