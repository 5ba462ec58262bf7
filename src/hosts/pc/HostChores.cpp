/*
 * Forwards tones to an optional output, and merges that output's wake time and the quit hint's end
 * into the host loop's wait, after which runDue does the housekeeping.
 */
#include "hosts/pc/HostChores.h"

#include <algorithm>

namespace zz {

void HostChores::toneStarted(const Tone& tone) {
  if (toneOutput_ != nullptr) toneOutput_->toneStarted(tone);
}

void HostChores::toneStopped(Nanos at) {
  if (toneOutput_ != nullptr) toneOutput_->toneStopped(at);
}

Nanos HostChores::wakeBy(Nanos deadline, Nanos now) const {
  Nanos wake = deadline;
  if (toneOutput_ != nullptr) wake = std::min(wake, toneOutput_->nextWakeNanos());
  // An expired gesture stays armed until another Ctrl+C, so without the check its past end would
  // cut every later wait short.
  if (const auto quitUntil = quitGesture_.armedUntil(); quitUntil && *quitUntil > now) {
    wake = std::min(wake, *quitUntil);  // the hint goes away
  }
  return wake;
}

void HostChores::runDue(Nanos now) {
  if (toneOutput_ != nullptr && now >= toneOutput_->nextWakeNanos()) toneOutput_->wake(now);
}

bool HostChores::quitHintShown(Nanos now) const {
  const auto quitUntil = quitGesture_.armedUntil();
  return quitUntil && now < *quitUntil;
}

SoundState HostChores::soundState() const {
  return toneOutput_ != nullptr ? toneOutput_->soundState() : SoundState::Muted;
}

}  // namespace zz
