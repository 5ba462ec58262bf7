/*
 * Joins the game's waiting and drawing to the browser page. Page events leave keys and word files
 * in members while the game sleeps, and waitForEvents turns them into platform events once it
 * resumes. Drawing goes from cells to packed pixels to RGBA bytes, and only the changed rectangle
 * is handed to the page. A blink prepared by holdBlink serves the next wait alone, so it has to be
 * set up again before each sleep.
 */
#include "hosts/web/PagePlatform.h"

#include <algorithm>

#include "console/Keyboard.h"
#include "hosts/pc/Blink.h"
#include "hosts/pixels/ScreenPixels.h"
#include "hosts/web/PageCalls.h"
#include "hosts/web/PageClock.h"

namespace zz {

bool PagePlatform::keyDown(std::string_view key, WebModifiers modifiers, char digitRow,
                           char32_t unshifted) {
  const WebKey pressed = webKeyDown(key, modifiers, digitRow, unshifted);
  // A key beyond the limit is dropped, yet the browser is still answered as for a kept one.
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
  // One refusal line, even a blank one, makes this text non-empty through its line break, so the
  // notes stay cleared and no lists are offered.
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
  // Set before the sleep, so that a word file arriving during the very first wait already counts
  // as an offer.
  running_ = true;
  // With input already waiting, sleeping could leave it unanswered until the next wake.
  if (pending_.empty() && !listsOffered_) {
    const Nanos current = now();
    if (!held_.empty()) {
      pageHoldBlink(rgba_.data(), otherRgba_.data(), heldShown_,
                    static_cast<double>(kBlinkPhaseNanos) / 1e6, held_.x, held_.y, held_.width,
                    held_.height);
    }
    // A negative time means sleeping without limit, so an overdue wake is raised to 0: 250 ms
    // ahead gives 250.0, 5 ms late gives 0.
    pageSleep(wake == kNever ? -1.0
                             : static_cast<double>(std::max<Nanos>(wake - current, 0)) / 1e6);
  }
  // Cleared even when no sleep took place, since the next frame may differ from the one this
  // rectangle was made for.
  held_ = {};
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
  // The page hears of the cursor only when it changes, and before the early return below, which a
  // frame without changed pixels takes.
  if (shown.cursor().visible != cursorShown_) {
    cursorShown_ = shown.cursor().visible;
    pageCursorShown(cursorShown_);
  }
  picture_.draw(shown, blinkShown);
  const PixelArea area = picture_.changedArea();
  if (area.empty()) return;
  // The canvas takes RGBA bytes: the whole picture is kept so, and only the changed rectangle
  // is written and handed over.
  toRgba(picture_.pixels(), area, rgba_);
  pageBlit(rgba_.data(), area.x, area.y, area.width, area.height);
}

void PagePlatform::holdBlink(const ShownScreen& shown, bool blinkShown, const ShownScreen& other) {
  // The cells the phases tell apart, and the cursor's, within one rectangle: the page swaps it.
  int top = Screen::kRows + 1;
  int bottom = 0;
  int left = Screen::kColumns + 1;
  int right = 0;
  const auto take = [&](int row, int column) {
    top = std::min(top, row);
    bottom = std::max(bottom, row);
    left = std::min(left, column);
    right = std::max(right, column);
  };
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      if (shown.at(row, column) != other.at(row, column)) take(row, column);
    }
  }
  if (other.cursor().visible) take(other.cursor().row, other.cursor().column);
  // No cell was taken: held_ stays as it was and nothing new is drawn.
  if (bottom == 0) return;
  // Every cell of the rectangle is drawn, equal ones too, because the page swaps it whole and
  // otherPixels_ may still hold an older frame there.
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      drawCellPixels(other, {row, column}, !blinkShown, otherPixels_);
    }
  }
  // Cells from 1 become pixels from 0: columns 3 to 5 start two glyphs in and are three glyphs
  // wide.
  held_ = {.x = (left - 1) * kGlyphWidthPixels,
           .y = (top - 1) * kGlyphHeightPixels,
           .width = (right - left + 1) * kGlyphWidthPixels,
           .height = (bottom - top + 1) * kGlyphHeightPixels};
  heldShown_ = blinkShown;
  toRgba(otherPixels_, held_, otherRgba_);
}

void PagePlatform::toRgba(const std::array<std::uint32_t, kScreenPixels>& pixels, PixelArea area,
                          std::array<std::uint8_t, kScreenPixels * 4>& rgba) {
  for (int y = area.y; y < area.y + area.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kScreenWidthPixels;
    // Four bytes a pixel: at x 2, y 1 in a picture 320 wide, writing starts at (320 + 2) * 4 =
    // 1288.
    std::size_t at = (row + area.x) * 4;
    for (int x = area.x; x < area.x + area.width; ++x) {
      const std::uint32_t pixel = pixels[row + x];
      // Red is taken from bits 16 to 23, then green and blue, so 0xAA5500 is written as AA 55 00
      // and an opaque FF.
      rgba[at++] = static_cast<std::uint8_t>(pixel >> 16);
      rgba[at++] = static_cast<std::uint8_t>(pixel >> 8);
      rgba[at++] = static_cast<std::uint8_t>(pixel);
      rgba[at++] = 0xFF;
    }
  }
}

void PagePlatform::end(ProgramEnd how, std::string_view /*message*/, const Screen& /*last*/) {
  pageEnded(how == ProgramEnd::FatalStop);
}

}  // namespace zz
