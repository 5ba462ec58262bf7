#include "hosts/web/WebAudioOutput.h"

#include <algorithm>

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
    if (watcher_ != nullptr) watcher_->streamStarted(lagNanos(), tone.startNanos);
  }
  release_.toneStarted(tone);
  stream_.synthesizer().toneStarted(tone);
  if (watcher_ != nullptr) watcher_->toneGiven(tone);
}

void WebAudioOutput::toneStopped(Nanos at) {
  if (!running_) return;
  release_.toneStopped(at);
  stream_.synthesizer().toneStopped(at);
  if (watcher_ != nullptr) watcher_->toneStopped(at);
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
  if (watcher_ != nullptr) watcher_->blockFilled(now, block_);
  return block_;
}

}  // namespace zz
