#include "hosts/audio/PlaybackStream.h"

#include <algorithm>
#include <cmath>

namespace zz {

namespace {
// Device callbacks come with some jitter; the drift is judged over the last few of them.
constexpr double kDriftSmoothing = 1.0 / 8;
}  // namespace

void PlaybackStream::fill(Nanos now, std::span<float> out) {
  if (!anchored_) {
    synthesizer_.setClock(SampleClock(0, std::min(now - lagNanos_, firstSoundNanos_)));
    // A late start is a known offset, not jitter nor an underrun: it waits, whole, for a
    // silence, since skipping it in a steady tone would cut that tone short by as much.
    lateStartSamples_ = synthesizer_.clock().sampleAt(now - lagNanos_);
    driftSamples_ = -static_cast<double>(lateStartSamples_);
    anchored_ = true;
  }
  const std::int64_t due = synthesizer_.clock().sampleAt(now - lagNanos_);
  const std::int64_t error = position_ - due;
  if (error > kJumpSamples || error < -kJumpSamples - lateStartSamples_) {
    position_ = due;
    driftSamples_ = 0.0;
    lateStartSamples_ = 0;
  } else {
    driftSamples_ += (static_cast<double>(error) - driftSamples_) * kDriftSmoothing;
    if (std::abs(driftSamples_) > kDriftSamples) {
      const auto shift = static_cast<std::int64_t>(std::llround(driftSamples_));
      const std::int64_t target = position_ - shift;
      const auto size = static_cast<std::int64_t>(out.size());
      const std::int64_t from = std::min(position_, target);
      const std::int64_t to = std::max(position_, target) + size + ToneSynthesizer::kFadeSamples;
      if (synthesizer_.silentBetween(from, to) ||
          (lateStartSamples_ == 0 && synthesizer_.steadyBetween(from, to))) {
        synthesizer_.moveTo(target);
        position_ = target;
        driftSamples_ -= static_cast<double>(shift);
        lateStartSamples_ = 0;
      }
    }
  }
  lastDelayNanos_ = now - synthesizer_.clock().nanosAt(position_);
  synthesizer_.render(position_, out);
  position_ += static_cast<std::int64_t>(out.size());
}

}  // namespace zz
