/*
 * Tones and stops go to the synthesizer first, and each then lets the recorder write the samples
 * that have become final. The synthesizer's nextSample() marks how far the file has got, so sound
 * and silence follow one another without gaps. finish() comes last and writes the held-back tail.
 */
#include "hosts/audio/SoundRecorder.h"

#include <algorithm>

namespace zz {
namespace {
constexpr std::int64_t kChunkSamples = 4096;
}  // namespace

SoundRecorder::SoundRecorder(ByteSink& out, Nanos startNanos)
    : synthesizer_(SampleClock(0, startNanos)), wav_(out), buffer_(kChunkSamples) {}

void SoundRecorder::toneStarted(const Tone& tone) {
  synthesizer_.toneStarted(tone);
  renderBefore(tone.startNanos);
}

void SoundRecorder::toneStopped(Nanos at) {
  synthesizer_.toneStopped(at);
  renderBefore(at);
}

void SoundRecorder::finish(Nanos endNanos) {
  synthesizer_.toneStopped(endNanos);
  renderUpTo(synthesizer_.clock().sampleAt(endNanos));
  wav_.finish();
}

// With 96 fade samples, an event at sample 10000 renders up to, not including, 9903. Near the
// start the end is negative and nothing is written.
void SoundRecorder::renderBefore(Nanos eventNanos) {
  // Later events happen no earlier than this one, and reach back at most one fade.
  renderUpTo(synthesizer_.clock().sampleAt(eventNanos) - ToneSynthesizer::kFadeSamples - 1);
}

void SoundRecorder::renderUpTo(std::int64_t endSample) {
  while (synthesizer_.nextSample() < endSample) {
    if (synthesizer_.silentBetween(synthesizer_.nextSample(), endSample)) {
      // Before moveTo(), since the count is measured from nextSample().
      wav_.writeSilence(endSample - synthesizer_.nextSample());
      synthesizer_.moveTo(endSample);
      return;
    }
    // 10000 samples left go out as 4096, 4096 and 1808.
    const std::int64_t count = std::min(kChunkSamples, endSample - synthesizer_.nextSample());
    const std::span<float> chunk(buffer_.data(), static_cast<std::size_t>(count));
    synthesizer_.render(synthesizer_.nextSample(), chunk);
    wav_.write(chunk);
  }
}

}  // namespace zz
