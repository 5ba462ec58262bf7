/*
 * Carries the page's calls to the host and the sound, once expose() has given them. The page fills
 * a room first and calls after: the key's name before keyDown(), the file's bytes and name before
 * wordFileGiven(). The texts go back through answer(), which keeps one at a time, so the page must
 * copy one before asking for another.
 */
#include "hosts/web/PageSide.h"

#include <algorithm>
#include <utility>

#include "hosts/web/ScreenHook.h"
#include "hosts/web/WebKeys.h"

namespace zz {

bool PageSide::keyDown(int modifierBits, int digitRow, int unshifted) {
  if (host_ == nullptr) return false;
  keyName_.back() = '\0';
  // Checked before the cast, which could turn a number out of range into a character: 49 gives
  // '1', 300 gives zero.
  const char row = digitRow >= '0' && digitRow <= '9' ? static_cast<char>(digitRow) : '\0';
  const auto base = static_cast<char32_t>(std::clamp(unshifted, 0, 0x10FFFF));
  return host_->keyDown(keyName_.data(), webModifiersFromBits(modifierBits), row, base);
}

const char* PageSide::screenText() {
  return answer(host_ != nullptr ? hookScreenText(host_->screen()) : "");
}

const char* PageSide::screenAttributes() {
  return answer(host_ != nullptr ? hookScreenAttributes(host_->screen()) : "");
}

std::uint8_t* PageSide::wordFileRoom(int bytes) {
  wordFileBytes_.assign(static_cast<std::size_t>(std::max(bytes, 0)), 0);
  return wordFileBytes_.data();
}

const char* PageSide::wordFileGiven() {
  wordFileName_.back() = '\0';
  std::string refusal =
      host_ != nullptr ? host_->wordFileGiven(wordFileBytes_, wordFileName_.data()) : "";
  // The bytes serve one call: another without a new wordFileRoom() would hand the host an empty
  // file.
  wordFileBytes_ = {};
  return answer(std::move(refusal));
}

const char* PageSide::wordFileNotes() {
  return answer(host_ != nullptr ? host_->wordFileNotes() : "");
}

const float* PageSide::audioFill(int samples) {
  return sound_ != nullptr ? sound_->fill(samples).data() : nullptr;
}

void PageSide::setMuted(bool muted) {
  if (sound_ != nullptr) sound_->setMuted(muted);
}

void PageSide::setSteady(bool steady) {
  steady_ = steady;
  if (host_ != nullptr) host_->setSteadyBlink(steady);
}

const char* PageSide::answer(std::string text) {
  answer_ = std::move(text);
  return answer_.c_str();
}

PageSide& pageSide() {
  static PageSide side;
  return side;
}

}  // namespace zz
