#pragma once

#include "console/Keyboard.h"
#include "console/Nanos.h"
#include "console/Speaker.h"
#include "hosts/pc/ToneOutput.h"
#include "hosts/pc/QuitGesture.h"

namespace zz {

// What every real host does beside its own events and drawing: the tones handed to the output,
// the output's housekeeping at the times it asks for, and the quit gesture with its hint.
class HostChores {
 public:
  // Where the tones go; none: silent. It must outlive the host.
  void setToneOutput(ToneOutput* output) { toneOutput_ = output; }
  bool hasToneOutput() const { return toneOutput_ != nullptr; }

  void toneStarted(const Tone& tone);
  void toneStopped(Nanos at);

  // When a wait that started at `now` must wake at the latest: the first of `deadline`, the
  // output's housekeeping and the end of the quit hint.
  Nanos wakeBy(Nanos deadline, Nanos now) const;
  // Runs what has come due by `now`: the output's housekeeping.
  void runDue(Nanos now);

  // A key typed at `now`; true when it is the second Ctrl+C that ends the run.
  bool endsRun(KeyStroke key, Nanos now) { return quitGesture_.keyTyped(key, now); }
  // Whether the hint on how to leave is to be shown at `now`, after a first Ctrl+C.
  bool quitHintShown(Nanos now) const;
  // The output's sound state; Muted without an output.
  SoundState soundState() const;

 private:
  ToneOutput* toneOutput_ = nullptr;
  QuitGesture quitGesture_{};
};

}  // namespace zz
