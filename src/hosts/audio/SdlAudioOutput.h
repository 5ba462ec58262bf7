#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "hosts/audio/AudioDevice.h"
#include "hosts/audio/IdleRelease.h"
#include "hosts/audio/PlaybackStream.h"
#include "hosts/pc/Opened.h"
#include "hosts/pc/ToneOutput.h"
#include "hosts/sdl2/SdlAudioFunctions.h"

namespace zz {

// Plays the tone timeline on the default audio device through SDL. The device's callback
// renders the samples due by the host clock; the game's thread only hands it tones. SDL is
// loaded and the device opened by the first tone, so a game that makes no sound never maps
// SDL's libraries. An open device wakes SDL's thread for every block even in silence, so once
// it has had nothing to play for a while the host's wait calls wake(), which closes it, stops
// SDL's audio and unloads SDL; the next tone loads it and starts both again, the stream
// anchored so that tone is heard whole from its first sample however long that took. All of that
// happens on the game's thread: SDL wants its subsystems started and stopped there. Without SDL or
// a device, or when the device fails later, the game goes on silent (its pauses never depend on the
// sound), SDL is unloaded, and problem() says why, for the host to report when the screen is its
// own again.
class SdlAudioOutput : public AudioDevice {
 public:
  using Clock = Nanos (*)();

  // `clock` must be the host's clock (safe to call from any thread). The device may be let go
  // `releaseAfterNanos` after the last sound has played out.
  explicit SdlAudioOutput(Clock clock, Nanos releaseAfterNanos = IdleRelease::kReleaseAfterNanos);
  // Lets the last sound play out, then closes the device.
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;
  // When the open device may be let go; kNever while it is let go or silent for good.
  Nanos nextWakeNanos() const override;
  // From then on, closes the device if all it was given has played out; if it has fallen
  // behind, gives it the time again.
  void wake(Nanos now) override;

  // The tones are heard: the device is open, or is taken by the next tone (the first, or the
  // first after a silence). False for good once SDL or the device could not be had, or failed.
  bool playing() const override { return playing_; }
  // Whether the device is open at this moment.
  bool holdingDevice() const { return device_ != 0; }
  // Empty while all is well.
  const std::string& problem() const override { return problem_; }
  // The device's block, and how far behind the host clock the last one was made (0 until the
  // device last opened has asked for one).
  int blockSamples() const { return blockSamples_; }
  // How far behind the host clock the timeline is rendered on the device last opened.
  Nanos lagNanos() const;
  Nanos lastDelayNanos() const { return lastDelayNanos_.load(); }
  // The samples the device has taken since this output was made, every time it was open
  // counted; safe to read from any thread, the device's own included.
  std::int64_t samplesTaken() const { return samplesTaken_.load(); }

 private:
  static void fillCallback(void* self, Uint8* stream, int bytes);
  // An open device and the samples of its blocks.
  struct Device {
    SDL_AudioDeviceID id = 0;
    int blockSamples = 0;
  };

  // Loads SDL if need be, starts its audio and opens the device, paused.
  Opened<Device> openDevice();
  // Opens the device with a new stream whose first sound is at `firstSoundNanos`; on failure
  // the output goes silent.
  bool takeDevice(Nanos firstSoundNanos);
  // Silent for good, with SDL unloaded: `problem` says why. Returns false.
  bool goSilent(const std::string& problem);
  // Closes the device and stops SDL's audio, so that no thread of SDL's is left.
  void closeDevice();
  // False, and silent from now on, when the device has stopped by itself.
  bool deviceWorks();
  // Nothing the stream was given is still to be heard.
  bool quiet();

  Clock clock_;
  // The game's thread only: the callback never reads these, so the device is opened and
  // closed without a lock of ours.
  bool playing_ = true;
  std::string problem_;
  std::shared_ptr<SdlAudioFunctions> sdl_;  // while the device is open
  SDL_AudioDeviceID device_ = 0;
  int blockSamples_ = 0;
  IdleRelease release_;
  // Guards stream_ between the game's thread and the device's. Never held while the device is
  // closed: closing waits for the callback, which takes it.
  std::mutex mutex_;
  PlaybackStream stream_{0};
  std::atomic<Nanos> lastDelayNanos_{0};
  std::atomic<std::int64_t> samplesTaken_{0};
};

}  // namespace zz
