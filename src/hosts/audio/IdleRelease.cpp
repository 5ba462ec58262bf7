/*
 * Tracks when the sound given so far ends, and derives from that when a held device may go.
 */
#include "hosts/audio/IdleRelease.h"

#include <algorithm>

namespace zz {

void IdleRelease::taken(Nanos lagNanos) {
  held_ = true;
  lagNanos_ = lagNanos;
}

void IdleRelease::toneStarted(const Tone& tone) {
  soundEndNanos_ = std::max(soundEndNanos_, tone.endNanos);
}

// A stop only ever moves the end earlier.
void IdleRelease::toneStopped(Nanos at) {
  soundEndNanos_ = std::min(soundEndNanos_, at);
}

Nanos IdleRelease::nextWakeNanos() const {
  return held_ ? soundEndNanos_ + lagNanos_ + releaseAfterNanos_ : kNever;
}

}  // namespace zz
