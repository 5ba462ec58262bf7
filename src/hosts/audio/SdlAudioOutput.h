#pragma once

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <string>

#include "hosts/ToneOutput.h"
#include "hosts/audio/PlaybackStream.h"

namespace zz {

// Plays the tone timeline on the default audio device through SDL. The device's callback
// renders the samples due by the host clock; the game's thread only hands it tones. Without a
// device, or when the device fails later, the game goes on silent (its pauses never depend on
// the sound) and problem() says why, for the host to report when the screen is its own again.
class SdlAudioOutput : public ToneOutput {
 public:
  using Clock = Nanos (*)();

  // `clock` must be the host's clock (safe to call from the device's thread).
  explicit SdlAudioOutput(Clock clock);
  // Lets the last sound play out, then closes the device.
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;

  bool playing() const { return device_ != 0; }
  // Empty while all is well.
  const std::string& problem() const { return problem_; }
  // The device's block, and how far behind the host clock the last one was made.
  int blockSamples() const { return blockSamples_; }
  Nanos lastDelayNanos() const { return lastDelayNanos_.load(); }

 private:
  static void fillCallback(void* self, Uint8* stream, int bytes);
  void checkDevice();

  Clock clock_;
  SDL_AudioDeviceID device_ = 0;
  bool initialised_ = false;
  int blockSamples_ = 0;
  std::string problem_;
  std::mutex mutex_;  // guards stream_ between the game and the device
  PlaybackStream stream_{0};
  std::atomic<Nanos> lastDelayNanos_{0};
};

}  // namespace zz
