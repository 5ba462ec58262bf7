#pragma once

#include <cstdint>

#include "console/Nanos.h"
#include "console/Speaker.h"

namespace zz {

// Whether the tones are heard, for the host to tell the player. Unknown until the device has
// been tried: the first tone takes it, so that a game that makes no sound never loads SDL.
enum class SoundState : std::uint8_t { Unknown, On, Muted, NoDevice };

// Where a host sends the console's tones to be heard (or recorded). Called from the game's
// thread, in the order the console places the tones; times are on the host's steady clock.
class ToneOutput {
 public:
  virtual ~ToneOutput() = default;
  virtual void toneStarted(const Tone& tone) = 0;
  virtual void toneStopped(Nanos at) = 0;

  // When the output next needs the game's thread (to let an idle audio device go, say), or
  // kNever. A host's wait wakes by then and calls wake(); the output's housekeeping thus runs
  // on the game's thread, never on a thread of its own.
  virtual Nanos nextWakeNanos() const { return kNever; }
  virtual void wake(Nanos /*now*/) {}

  // Known once a tone has tried the device (Unknown before): NoDevice from then on where there
  // is none.
  virtual SoundState soundState() const { return SoundState::On; }
};

}  // namespace zz
