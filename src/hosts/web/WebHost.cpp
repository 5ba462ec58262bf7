#include "hosts/web/WebHost.h"

#include <algorithm>
#include <utility>

#include "hosts/pc/Blink.h"
#include "hosts/web/PageClock.h"
#include "hosts/web/PageCalls.h"

namespace zz {

bool WebHost::keyDown(std::string_view key, WebModifiers modifiers, char digitRow,
                      char32_t unshifted) {
  const WebKey pressed = webKeyDown(key, modifiers, digitRow, unshifted);
  if (pressed.action != WebAction::None &&
      pending_.size() < static_cast<std::size_t>(Keyboard::kTypeAheadKeys)) {
    pending_.push_back(pressed);
  }
  return pressed.preventDefault;
}

std::string WebHost::wordFileGiven(std::span<const std::uint8_t> bytes, std::string_view name) {
  if (!wordFileHandler_) return {};
  std::string refusal;
  for (const std::string& line : wordFileHandler_(bytes, name)) refusal += line + "\n";
  if (refusal.empty() && running_) listsOffered_ = true;
  return refusal;
}

Nanos WebHost::now() {
  return pageClockNanos();
}

void WebHost::wait(Nanos deadline, bool wakeOnKey, KeyInput& input) {
  bool delivered = false;
  bool broke = false;
  running_ = true;
  if (wakeOnKey && deadline == kNever && pending_.empty()) pageWaitingForKey();
  for (;;) {
    Nanos current = now();
    Nanos wake = deadline;
    if (shown_.blinks() || shown_.cursor().visible) {
      wake = std::min(wake, nextBlinkChange(current));
    }
    wake = chores_.wakeBy(wake, current);
    if (pending_.empty() && !listsOffered_) {
      pageSleep(wake == kNever ? -1.0
                               : static_cast<double>(std::max<Nanos>(wake - current, 0)) / 1e6);
    }
    // New lists: the runner starts the program again on them, the keys typed for the old day
    // dropped.
    if (std::exchange(listsOffered_, false)) {
      pending_.clear();
      throw ListsOffered{};
    }
    while (!pending_.empty()) {
      const WebKey key = pending_.front();
      pending_.pop_front();
      if (key.action == WebAction::Break) {
        input.breakPressed();
        broke = true;
      } else {
        // A key the full keyboard refuses is lost, as on the PC.
        if (input.keyTyped(key.key)) ++keysKept_;
      }
      delivered = true;
    }
    current = now();
    chores_.runDue(current);
    draw(current);
    if (current >= deadline || broke || (wakeOnKey && delivered)) return;
  }
}

void WebHost::present(const Screen& screen) {
  screen_ = screen;
  draw(now());
}

void WebHost::draw(Nanos now) {
  const bool shown = blinkShown(now, false);
  shown_.update(screen_, shown);
  picture_.draw(shown_, shown);
  const PixelArea area = picture_.changedArea();
  if (area.empty()) return;
  // The canvas takes RGBA bytes, the changed rectangle's rows one after another.
  std::size_t at = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      const std::uint32_t pixel = picture_.at(x, y);
      rgba_[at++] = static_cast<std::uint8_t>(pixel >> 16);
      rgba_[at++] = static_cast<std::uint8_t>(pixel >> 8);
      rgba_[at++] = static_cast<std::uint8_t>(pixel);
      rgba_[at++] = 0xFF;
    }
  }
  pageBlit(rgba_.data(), area.x, area.y, area.width, area.height);
}

void WebHost::toneStarted(const Tone& tone) {
  ++tonesStarted_;
  lastToneEndNanos_ = tone.endNanos;
  chores_.toneStarted(tone);
}

void WebHost::toneStopped(Nanos at) {
  chores_.toneStopped(at);
}

void WebHost::programEnded(ProgramEnd how, std::string_view /*message*/) {
  // The last screen stays on the canvas; a fatal stop's message is on it.
  pageEnded(how == ProgramEnd::FatalStop);
}

}  // namespace zz
