#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "hosts/audio/IdleRelease.h"
#include "hosts/audio/PlaybackStream.h"
#include "hosts/pc/ToneOutput.h"
#include "hosts/web/PageProtocol.h"
#include "hosts/web/StreamWatcher.h"

namespace zz {

// Plays the tone timeline through the page's Web Audio, with the desktop's synthesis: the
// page's audio node asks for blocks of 48 kHz samples (fill), made by a PlaybackStream on the
// host clock. The browser allows sound only once the player has pressed a key or touched the
// page: until then tones go unheard and the game plays on silent, its pauses unchanged. Like
// the desktop's device, the page's audio is let go a while after the last sound (an audio node
// costs the page's thread a call every block, even in silence) and taken again by the next
// tone, on a new stream anchored on that tone's start.
class WebAudioOutput : public ToneOutput {
 public:
  using Clock = Nanos (*)();

  // The page's audio node asks for this many samples at a time.
  static constexpr int kBlockSamples = kPageAudioBlockSamples;

  explicit WebAudioOutput(Clock clock) : clock_(clock) {}

  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;
  Nanos nextWakeNanos() const override;
  void wake(Nanos now) override;
  SoundState soundState() const override { return muted_ ? SoundState::Muted : SoundState::On; }

  // The page's mute button: a sound playing stops at once.
  void setMuted(bool muted);
  // The next `samples` samples for the page's audio node, at the host clock's now; silence
  // while the audio is let go.
  std::span<const float> fill(int samples);

  // Tells `watcher` what the stream is given and makes from now on (the test page's capture);
  // null tells no one. The watcher stays alive while it is set.
  void setWatcher(StreamWatcher* watcher) { watcher_ = watcher; }

 private:
  void release();

  Clock clock_;
  bool muted_ = false;
  bool running_ = false;  // the page's audio is taken
  IdleRelease release_;
  PlaybackStream stream_{0};
  std::vector<float> block_;
  StreamWatcher* watcher_ = nullptr;
};

}  // namespace zz
