#include "hosts/web/PagePlatform.h"

#include <algorithm>

#include "console/Keyboard.h"
#include "hosts/web/PageCalls.h"
#include "hosts/web/PageClock.h"

namespace zz {

bool PagePlatform::keyDown(std::string_view key, WebModifiers modifiers, char digitRow,
                           char32_t unshifted) {
  const WebKey pressed = webKeyDown(key, modifiers, digitRow, unshifted);
  if (pressed.action != WebAction::None &&
      pending_.size() < static_cast<std::size_t>(Keyboard::kTypeAheadKeys)) {
    pending_.push_back(pressed);
  }
  return pressed.preventDefault;
}

std::string PagePlatform::wordFileGiven(std::span<const std::uint8_t> bytes,
                                        std::string_view name) {
  if (!wordFileHandler_) return {};
  const WordFileLines lines = wordFileHandler_(bytes, name);
  std::string refusal;
  for (const std::string& line : lines.refusal) refusal += line + "\n";
  wordFileNotes_.clear();
  if (!refusal.empty()) return refusal;
  for (const std::string& line : lines.notes) wordFileNotes_ += line + "\n";
  if (running_) listsOffered_ = true;
  return refusal;
}

Nanos PagePlatform::now() {
  return pageClockNanos();
}

bool PagePlatform::screenOnShow() const {
  return pageShown();
}

void PagePlatform::waitingForKeyOnly() {
  if (pending_.empty()) pageWaitingForKey();
}

void PagePlatform::screenSettled(const ShownScreen& shown) {
  if (reading_.settle(shown)) pageScreenReading(reading_.text(), reading_.announcement());
}

void PagePlatform::waitForEvents(Nanos wake, std::vector<PlatformEvent>& events) {
  running_ = true;
  if (pending_.empty() && !listsOffered_) {
    const Nanos current = now();
    pageSleep(wake == kNever ? -1.0
                             : static_cast<double>(std::max<Nanos>(wake - current, 0)) / 1e6);
  }
  // New lists: the keys typed for the old day are dropped.
  if (std::exchange(listsOffered_, false)) {
    pending_.clear();
    events.push_back(PlatformEvent::listsOffered());
    return;
  }
  for (const WebKey& key : pending_) {
    events.push_back(key.action == WebAction::Break ? PlatformEvent::breakPressed()
                                                    : PlatformEvent::typed(key.key));
  }
  pending_.clear();
}

void PagePlatform::show(const ShownScreen& shown, bool blinkShown) {
  if (shown.cursor().visible != cursorShown_) {
    cursorShown_ = shown.cursor().visible;
    pageCursorShown(cursorShown_);
  }
  picture_.draw(shown, blinkShown);
  const PixelArea area = picture_.changedArea();
  if (area.empty()) return;
  // The canvas takes RGBA bytes: the whole picture is kept so, and only the changed rectangle
  // is written and handed over.
  for (int y = area.y; y < area.y + area.height; ++y) {
    std::size_t at = (static_cast<std::size_t>(y) * kScreenWidthPixels + area.x) * 4;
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

void PagePlatform::end(ProgramEnd how, std::string_view /*message*/, const Screen& /*last*/) {
  pageEnded(how == ProgramEnd::FatalStop);
}

}  // namespace zz
