#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "hosts/ToneOutput.h"
#include "hosts/audio/PlaybackStream.h"

namespace zz {

// Plays the tone timeline on the default audio device through SDL. The device's callback
// renders the samples due by the host clock; the game's thread only hands it tones. An open
// device wakes SDL's thread for every block even in silence, so once it has had nothing to play
// for a while a thread of ours closes it and stops SDL's audio, and the next tone starts both
// again. Without a device,
// or when the device fails later, the game goes on silent (its pauses never depend on the
// sound) and problem() says why, for the host to report when the screen is its own again.
class SdlAudioOutput : public ToneOutput {
 public:
  using Clock = Nanos (*)();

  static constexpr Nanos kReleaseAfterNanos = 2'000'000'000;

  // `clock` must be the host's clock (safe to call from any thread). The device is let go
  // `releaseAfterNanos` after the last sound has played out.
  explicit SdlAudioOutput(Clock clock, Nanos releaseAfterNanos = kReleaseAfterNanos);
  // Lets the last sound play out, then closes the device.
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;

  // The tones are heard: the device is open, or let go in a silence and taken again for the
  // next tone. False for good once it could not be opened or failed.
  bool playing() const { return playing_; }
  // Whether the device is open at this moment.
  bool holdingDevice() const;
  // Empty while all is well.
  const std::string& problem() const { return problem_; }
  // The device's block, and how far behind the host clock the last one was made (0 until the
  // device last opened has asked for one).
  int blockSamples() const { return blockSamples_; }
  Nanos lastDelayNanos() const { return lastDelayNanos_.load(); }

 private:
  static void fillCallback(void* self, Uint8* stream, int bytes);
  // Starts SDL's audio and opens the device, paused, with a new stream whose first sound is
  // at `firstSoundNanos`. On failure the output goes silent and problem() says why.
  // deviceMutex_ held, as for the next two.
  bool openDevice(Nanos firstSoundNanos);
  // Closes the device and stops SDL's audio, so that no thread of SDL's is left.
  void closeDevice();
  // False, and silent from now on, when the device has stopped by itself.
  bool deviceWorks();
  // The releasing thread's loop: sleeps until the device has been idle long enough, closes it,
  // then sleeps until it is opened again or the output goes away.
  void releaseWhenIdle();

  Clock clock_;
  Nanos releaseAfterNanos_ = kReleaseAfterNanos;
  bool playing_ = false;  // the game's thread only
  std::string problem_;   // the game's thread only
  // Guards the device's opening and closing between the game and the releasing thread. The
  // callback never takes it, so the device is closed holding it without a deadlock.
  mutable std::mutex deviceMutex_;
  std::condition_variable deviceOpened_;  // or the output is going away
  SDL_AudioDeviceID device_ = 0;
  int blockSamples_ = 0;
  Nanos soundEndNanos_ = 0;  // no tone given sounds after this
  bool stopping_ = false;
  std::mutex mutex_;  // guards stream_ between the game and the device
  PlaybackStream stream_{0};
  std::atomic<Nanos> lastDelayNanos_{0};
  std::thread releaser_;
};

}  // namespace zz
