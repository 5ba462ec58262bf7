/*
 * Writes the stream's calls down as lines of text and keeps the samples of its blocks. start()
 * sets how many samples are wanted and empties both records. The samples kept so far decide
 * whether an event is taken, so nothing is recorded before start() or after start(0).
 */
#include "hosts/web/SoundCapture.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace zz {

void SoundCapture::start(int samples) {
  wantedSamples_ = static_cast<std::size_t>(std::max(samples, 0));
  events_.clear();
  samples_.clear();
}

void SoundCapture::streamStarted(Nanos lagNanos, Nanos firstNanos) {
  if (capturing()) add("stream " + std::to_string(lagNanos) + ' ' + std::to_string(firstNanos));
}

void SoundCapture::toneGiven(const Tone& tone) {
  if (!capturing()) return;
  // Every digit of the pit's frequency, so that the replay gives its synthesizer the same.
  std::array<char, 32> pit{};
  std::snprintf(pit.data(), pit.size(), "%.17g", tone.pitFrequencyHz);
  add("tone " + std::to_string(tone.frequencyHz) + ' ' + pit.data() + ' ' +
      std::to_string(tone.startNanos) + ' ' + std::to_string(tone.endNanos) + ' ' +
      std::to_string(tone.lengthUnits));
}

void SoundCapture::toneStopped(Nanos at) {
  if (capturing()) add("stop " + std::to_string(at));
}

void SoundCapture::blockFilled(Nanos now, std::span<const float> samples) {
  if (!capturing()) return;
  add("fill " + std::to_string(now) + ' ' + std::to_string(samples.size()));
  // The block is kept whole, so a capture can pass its count: start(3000) with blocks of 2048 ends
  // at 4096.
  samples_.insert(samples_.end(), samples.begin(), samples.end());
}

void SoundCapture::add(const std::string& event) {
  events_ += event;
  events_ += '\n';
}

}  // namespace zz
