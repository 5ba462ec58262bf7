#include "hosts/web/WebAudioOutput.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "hosts/web/PageCalls.h"

namespace zz {
namespace {

Nanos samplesNanos(int samples) {
  return static_cast<Nanos>(samples) * 1'000'000'000 / kSampleRateHz;
}

// Beyond a block and a fade, the time the page's thread may be late in announcing a tone that
// joins the one before: its timers and the audio node's calls share that one thread.
constexpr Nanos kLateToneMarginNanos = 25'000'000;

// How far behind the host clock the timeline is rendered.
Nanos lagNanos() {
  return samplesNanos(WebAudioOutput::kBlockSamples) + samplesNanos(ToneSynthesizer::kFadeSamples) +
         kLateToneMarginNanos;
}

}  // namespace

void WebAudioOutput::toneStarted(const Tone& tone) {
  if (muted_) return;
  if (!running_) {
    if (!pageAudioStart()) return;  // no key or touch yet: this tone goes unheard
    running_ = true;
    release_.taken(lagNanos());
    stream_ = PlaybackStream(lagNanos(), tone.startNanos);
    if (capturing()) {
      capture("stream " + std::to_string(lagNanos()) + ' ' + std::to_string(tone.startNanos));
    }
  }
  release_.toneStarted(tone);
  stream_.synthesizer().toneStarted(tone);
  if (capturing()) {
    std::array<char, 32> pit{};
    std::snprintf(pit.data(), pit.size(), "%.17g", tone.pitFrequencyHz);
    capture("tone " + std::to_string(tone.frequencyHz) + ' ' + pit.data() + ' ' +
            std::to_string(tone.startNanos) + ' ' + std::to_string(tone.endNanos) + ' ' +
            std::to_string(tone.lengthUnits));
  }
}

void WebAudioOutput::toneStopped(Nanos at) {
  if (!running_) return;
  release_.toneStopped(at);
  stream_.synthesizer().toneStopped(at);
  if (capturing()) capture("stop " + std::to_string(at));
}

Nanos WebAudioOutput::nextWakeNanos() const {
  return release_.nextWakeNanos();
}

void WebAudioOutput::wake(Nanos now) {
  const ToneSynthesizer& synthesizer = stream_.synthesizer();
  const auto playedOut = [&] {
    return synthesizer.silentBetween(synthesizer.nextSample(), INT64_MAX);
  };
  if (release_.wake(now, playedOut)) release();
}

void WebAudioOutput::release() {
  running_ = false;
  release_.letGo();
  pageAudioStop();
}

void WebAudioOutput::setMuted(bool muted) {
  muted_ = muted;
  if (muted_ && running_) release();
}

std::span<const float> WebAudioOutput::fill(int samples) {
  block_.assign(static_cast<std::size_t>(std::max(samples, 0)), 0.0f);
  if (!running_) return block_;
  const Nanos now = clock_();
  stream_.fill(now, block_);
  if (capturing()) {
    capture("fill " + std::to_string(now) + ' ' + std::to_string(block_.size()));
    capturedSamples_.insert(capturedSamples_.end(), block_.begin(), block_.end());
  }
  return block_;
}

void WebAudioOutput::startCapture(int samples) {
  capturing_ = true;
  captureSamples_ = static_cast<std::size_t>(std::max(samples, 0));
  capturedEvents_.clear();
  capturedSamples_.clear();
}

void WebAudioOutput::capture(const std::string& event) {
  capturedEvents_ += event;
  capturedEvents_ += '\n';
}

}  // namespace zz
