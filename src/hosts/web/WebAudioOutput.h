#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hosts/pc/ToneOutput.h"
#include "hosts/audio/IdleRelease.h"
#include "hosts/audio/PlaybackStream.h"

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
  static constexpr int kBlockSamples = 2048;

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

  // For the page's hook: from now on, what the stream is given and the first `samples` samples
  // it makes, so the same stream can be played again natively and the two compared. One line
  // an event, in the order they came:
  //   stream LAG FIRST           a new stream, PlaybackStream(LAG, FIRST)
  //   tone F PIT START END UNITS  a Tone given to its synthesizer
  //   stop AT                    toneStopped(AT)
  //   fill NOW COUNT             fill(NOW, COUNT samples)
  void startCapture(int samples);
  const std::string& capturedEvents() const { return capturedEvents_; }
  const std::vector<float>& capturedSamples() const { return capturedSamples_; }

 private:
  void release();
  // The capture's events stop once its samples are all taken.
  bool capturing() const { return capturing_ && capturedSamples_.size() < captureSamples_; }
  void capture(const std::string& event);

  Clock clock_;
  bool muted_ = false;
  bool running_ = false;  // the page's audio is taken
  IdleRelease release_;
  PlaybackStream stream_{0};
  std::vector<float> block_;
  bool capturing_ = false;
  std::size_t captureSamples_ = 0;
  std::string capturedEvents_;
  std::vector<float> capturedSamples_;
};

}  // namespace zz
