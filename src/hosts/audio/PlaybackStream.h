#pragma once

#include <cstdint>
#include <span>

#include "console/Speaker.h"
#include "hosts/audio/ToneSynthesizer.h"

namespace zz {

// Paces the tone timeline to an audio device. The timeline is anchored once, at the first
// block; from then on the samples the device takes are counted, so the sound keeps a constant
// delay behind the host clock and never drifts away from it by rounding. When the device's
// count and the host clock part all the same (its crystal runs a little fast or slow, or it
// missed its deadline), the stream is steered back: a small drift is absorbed where skipping
// or repeating a few samples cannot be heard, in a silence or in the middle of a steady tone
// (which comes out a millisecond or two shorter or longer); a large gap (an underrun) is closed
// at once, fading out and back in. A stream made for a device opened on a tone's start is
// anchored so that tone is heard from its first sample, however late the device asks for it.
class PlaybackStream {
 public:
  static constexpr int kDriftSamples = 96;   // 2 ms of smoothed drift: fixed in a silence
  static constexpr int kJumpSamples = 1920;  // 40 ms off: fixed at once

  // The timeline is rendered `lagNanos` behind the host clock, so that the tones due are
  // known before their samples are made. When the device starts for a sound at
  // `firstSoundNanos` and asks for its first block later than the lag after it, the stream
  // starts at that sound instead, and the extra delay is taken back in the next silence.
  explicit PlaybackStream(Nanos lagNanos, Nanos firstSoundNanos = kNever)
      : lagNanos_(lagNanos), firstSoundNanos_(firstSoundNanos) {}

  ToneSynthesizer& synthesizer() { return synthesizer_; }

  // The samples a device asks for at `now`.
  void fill(Nanos now, std::span<float> out);

  // How far the last block's first sample lay behind the host clock when it was made.
  Nanos lastDelayNanos() const { return lastDelayNanos_; }
  Nanos lagNanos() const { return lagNanos_; }

 private:
  Nanos lagNanos_ = 0;
  Nanos firstSoundNanos_ = kNever;
  ToneSynthesizer synthesizer_;
  bool anchored_ = false;
  std::int64_t position_ = 0;          // the next timeline sample the device gets
  double driftSamples_ = 0.0;          // smoothed: ahead (+) or behind (-) the host clock
  std::int64_t lateStartSamples_ = 0;  // behind the lag from a late first block, not yet taken back
  Nanos lastDelayNanos_ = 0;
};

}  // namespace zz
