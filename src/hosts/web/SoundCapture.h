#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "hosts/web/StreamWatcher.h"

namespace zz {

// The test page's record of the page's sound: from start() on, what the stream is given and the
// first samples it makes, so that the same stream can be played again natively and the two
// compared. One line an event, in the order they came:
//   stream LAG FIRST            a new stream, PlaybackStream(LAG, FIRST)
//   tone F PIT START END UNITS  a Tone given to its synthesizer
//   stop AT                     toneStopped(AT)
//   fill NOW COUNT              fill(NOW, COUNT samples)
// The events stop once the samples are all taken.
class SoundCapture : public StreamWatcher {
 public:
  // Drops what was captured, and takes the events and the first `samples` samples from now on.
  void start(int samples);
  const std::string& events() const { return events_; }
  const std::vector<float>& samples() const { return samples_; }

  void streamStarted(Nanos lagNanos, Nanos firstNanos) override;
  void toneGiven(const Tone& tone) override;
  void toneStopped(Nanos at) override;
  void blockFilled(Nanos now, std::span<const float> samples) override;

 private:
  bool capturing() const { return samples_.size() < wantedSamples_; }
  void add(const std::string& event);

  std::size_t wantedSamples_ = 0;
  std::string events_;
  std::vector<float> samples_;
};

}  // namespace zz
