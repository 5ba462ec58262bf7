#pragma once

#include <span>

#include "console/Nanos.h"
#include "console/Speaker.h"

namespace zz {

// What a WebAudioOutput gives its PlaybackStream and asks of it, told as it happens: the test
// page records it (SoundCapture) to play the same calls again natively.
class StreamWatcher {
 public:
  virtual ~StreamWatcher() = default;
  // A new stream, PlaybackStream(lagNanos, firstNanos).
  virtual void streamStarted(Nanos lagNanos, Nanos firstNanos) = 0;
  // A tone given to the stream's synthesizer.
  virtual void toneGiven(const Tone& tone) = 0;
  // The synthesizer's toneStopped(at).
  virtual void toneStopped(Nanos at) = 0;
  // The stream's fill at `now`, and the samples it made.
  virtual void blockFilled(Nanos now, std::span<const float> samples) = 0;
};

}  // namespace zz
