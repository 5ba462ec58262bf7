#pragma once

#include "console/Speaker.h"

namespace zz {

// Where a host sends the console's tones to be heard (or recorded). Called from the game's
// thread, in the order the console places the tones; times are on the host's steady clock.
class ToneOutput {
 public:
  virtual ~ToneOutput() = default;
  virtual void toneStarted(const Tone& tone) = 0;
  virtual void toneStopped(Nanos at) = 0;
};

}  // namespace zz
