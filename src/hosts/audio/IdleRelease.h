#pragma once

#include "hosts/pc/ToneOutput.h"

namespace zz {

// When an audio output lets its device go: a while after the last sound it was given has
// played out, its lag behind the host clock counted, since an open device costs a wake-up
// every block even in silence. A device that has not played it all by then (it fell far
// behind) is kept, and gets the whole while again from that moment. The next tone takes the
// device again.
class IdleRelease {
 public:
  static constexpr Nanos kReleaseAfterNanos = 2'000'000'000;

  explicit IdleRelease(Nanos releaseAfterNanos = kReleaseAfterNanos)
      : releaseAfterNanos_(releaseAfterNanos) {}

  // The device was taken; it plays `lagNanos` behind the host clock.
  void taken(Nanos lagNanos);
  // It went some other way (muted, failed, closed).
  void letGo() { held_ = false; }

  // What the device was given.
  void toneStarted(const Tone& tone);
  void toneStopped(Nanos at);

  // When the device may go; kNever while it is not held.
  Nanos nextWakeNanos() const;
  // Whether the device goes at `now`, which is then let go: its time has come and
  // `playedOut()`, asked only then, says nothing it was given is still to be heard.
  template <typename PlayedOut>
  bool wake(Nanos now, PlayedOut playedOut) {
    if (!held_ || now < nextWakeNanos()) return false;
    if (!playedOut()) {
      soundEndNanos_ = now;
      return false;
    }
    held_ = false;
    return true;
  }

 private:
  Nanos releaseAfterNanos_ = kReleaseAfterNanos;
  bool held_ = false;
  Nanos lagNanos_ = 0;
  Nanos soundEndNanos_ = 0;  // no tone given sounds after this
};

}  // namespace zz
