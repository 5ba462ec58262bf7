#include "hosts/pc/PcHost.h"

#include <algorithm>
#include <utility>

#include "hosts/pc/Blink.h"

namespace zz {

PcHost::PcHost(std::unique_ptr<Platform> platform, Options options)
    : platform_(std::move(platform)), options_(options) {}

Nanos PcHost::now() {
  return platform_->now();
}

void PcHost::wait(Nanos deadline, bool wakeOnKey, KeyInput& input) {
  // A screen settles at a wait for a key, or at the second wait since it was presented: one
  // the game holds through its tones, where an animation's step holds through one.
  ++waitsOnScreen_;
  if (wakeOnKey || waitsOnScreen_ == 2) platform_->screenSettled(shown_);
  if (wakeOnKey && deadline == kNever) platform_->waitingForKeyOnly();
  bool delivered = false;
  bool broke = false;
  for (;;) {
    events_.clear();
    if (platform_->holdsBlink() && blinking()) {
      otherPhase_.update(screen_, !shownPhase_);
      platform_->holdBlink(shown_, shownPhase_, otherPhase_);
    }
    platform_->waitForEvents(wakeBy(deadline, now()), events_);
    if (deliver(input, broke)) delivered = true;
    const Nanos current = now();
    chores_.runDue(current);
    // A blink phase, the sound found missing, the hint after a first Ctrl+C: whatever changed.
    draw(current);
    if (current >= deadline || broke || (wakeOnKey && delivered)) return;
  }
}

bool PcHost::deliver(KeyInput& input, bool& broke) {
  bool delivered = false;
  bool offered = false;
  for (const PlatformEvent& event : events_) {
    switch (event.kind) {
      case PlatformEvent::Kind::Key:
        // The end of the program: the game unwinds and whoever started it ends the run.
        if (options_.quitGesture && chores_.endsRun(event.key, now())) throw HostClosed{0};
        // Keys typed while the screen cannot be seen are lost, bar the ways out: the quit
        // gesture above and Ctrl+Break.
        if (!platform_->takesKeys()) break;
        // A key the full keyboard refuses is lost, as on the PC.
        if (input.keyTyped(event.key)) ++keysKept_;
        delivered = true;
        break;
      case PlatformEvent::Kind::Break:
        input.breakPressed();
        broke = delivered = true;
        break;
      case PlatformEvent::Kind::CapsLock:
        if (!platform_->takesKeys()) break;
        input.capsLockPressed();
        delivered = true;
        break;
      case PlatformEvent::Kind::Closed:
        throw HostClosed{event.signal};
      case PlatformEvent::Kind::FileDropped:
        if (fileDropHandler_) {
          const std::vector<std::string> refusal = fileDropHandler_(event.path);
          if (refusal.empty()) {
            offered = true;
          } else {
            platform_->showRefusal(refusal);
          }
        }
        break;
      case PlatformEvent::Kind::ListsOffered:
        offered = true;
        break;
    }
  }
  // New lists: the runner starts the program again on them.
  if (offered) throw ListsOffered{};
  return delivered;
}

Nanos PcHost::wakeBy(Nanos deadline, Nanos now) const {
  // The first of: the deadline, the next blink phase, the platform's own, the tone output's
  // housekeeping and the end of the quit hint.
  Nanos wake = std::min(deadline, platform_->ownWakeNanos(now));
  if (!platform_->holdsBlink() && blinking()) wake = std::min(wake, nextBlinkChange(now));
  return chores_.wakeBy(wake, now);
}

bool PcHost::blinking() const {
  const bool blinks = shown_.blinks() || (platform_->drawsCursor() && shown_.cursor().visible);
  return !options_.steadyBlink && blinks && platform_->screenOnShow();
}

void PcHost::setSteadyBlink(bool steady) {
  options_.steadyBlink = steady;
  draw(now());
}

void PcHost::present(const Screen& screen) {
  screen_ = screen;
  waitsOnScreen_ = 0;
  draw(now());
}

void PcHost::draw(Nanos now) {
  platform_->showStatus({.quitHint = chores_.quitHintShown(now),
                         .soundOutput = chores_.hasToneOutput(),
                         .sound = chores_.soundState()},
                        now);
  shownPhase_ = blinkShown(now, options_.steadyBlink);
  shown_.update(screen_, shownPhase_);
  platform_->show(shown_, shownPhase_);
}

void PcHost::toneStarted(const Tone& tone) {
  chores_.toneStarted(tone);
}

void PcHost::toneStopped(Nanos at) {
  chores_.toneStopped(at);
}

void PcHost::programEnded(ProgramEnd how, std::string_view message) {
  platform_->end(how, message, screen_);
}

}  // namespace zz
