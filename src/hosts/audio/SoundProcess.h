#pragma once

#include <sys/types.h>

#include <string>

#include "hosts/audio/AudioDevice.h"
#include "hosts/audio/IdleRelease.h"

namespace zz {

// Plays the tones from a process of its own, so that the sound stack never enters the game's:
// SDL maps some fifty libraries, and the thirty under PulseAudio's client can never be
// unloaded once loaded. The first tone after a silence forks the process, which takes the
// device there (an SdlAudioOutput on the steady clock, the same in both processes) and is
// handed each tone as it comes; once the game has had nothing to play for a while, the host's
// wait calls wake(), which lets the process go, and the process lets its last sound play out
// and ends. The process is forked from the game's: it must be the game's only thread then, as
// in the terminal. A device that cannot be had, or fails, leaves the game silent for good, as
// in SdlAudioOutput, problem() saying why.
class SoundProcess : public AudioDevice {
 public:
  explicit SoundProcess(Nanos releaseAfterNanos = IdleRelease::kReleaseAfterNanos)
      : release_(releaseAfterNanos) {}
  // Lets the last sound play out, then waits for the process's end.
  ~SoundProcess() override;
  SoundProcess(const SoundProcess&) = delete;
  SoundProcess& operator=(const SoundProcess&) = delete;

  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;
  Nanos nextWakeNanos() const override { return release_.nextWakeNanos(); }
  void wake(Nanos now) override;

  bool playing() const override { return playing_; }
  const std::string& problem() const override { return problem_; }
  // The sound's process, while there is one; 0 between sounds.
  pid_t process() const { return pid_; }

 private:
  // Forks the process and hands it `first`, which takes the device; false, and silent for
  // good, where it could not.
  bool start(const Tone& first);
  // Hands the process one message; false once it has ended (and said why, where it failed).
  bool send(const void* message, std::size_t size);
  // Lets the process go and waits for its end.
  void end();
  // Silent from now on; returns false.
  bool goSilent(const std::string& problem);

  bool playing_ = true;
  std::string problem_;
  int socket_ = -1;
  pid_t pid_ = 0;
  IdleRelease release_;
};

}  // namespace zz
