/*
 * Keeps typed keys in a ring buffer until pollKey hands them out. A pending break goes first, then
 * the rest of a function-key text, then the oldest key. Caps Lock is applied as a key is stored,
 * so switching it later leaves waiting keys unchanged.
 */
#include "console/Keyboard.h"

namespace zz {

namespace {

std::uint8_t applyCapsLock(std::uint8_t code) {
  if (code >= 'a' && code <= 'z') return static_cast<std::uint8_t>(code - 'a' + 'A');
  if (code >= 'A' && code <= 'Z') return static_cast<std::uint8_t>(code - 'A' + 'a');
  return code;
}

}  // namespace

bool Keyboard::type(KeyStroke key) {
  if (count_ == kTypeAheadKeys) return false;
  if (capsLock_) key.code = applyCapsLock(key.code);
  // With head_ at 13 and 4 keys waiting, the new key goes to 17 % 15 = 2.
  buffer_[(head_ + count_) % kTypeAheadKeys] = key;
  ++count_;
  return true;
}

void Keyboard::pressBreak() {
  delivering_.clear();
  head_ = 0;
  count_ = 0;
  // The buffer has just been emptied, so this key cannot be refused.
  type(extendedKey(0));
  breakPending_ = true;
}

bool Keyboard::hasKey() const {
  return breakPending_ || !delivering_.empty() || count_ > 0;
}

std::string Keyboard::pollKey() {
  if (breakPending_) {
    breakPending_ = false;
    return std::string(1, '\x03');
  }
  if (!delivering_.empty()) {
    std::string next(1, delivering_.front());
    delivering_.erase(0, 1);
    return next;
  }
  if (count_ == 0) return {};

  KeyStroke key = buffer_[head_];
  head_ = (head_ + 1) % kTypeAheadKeys;
  --count_;

  if (key.code != 0) return std::string(1, static_cast<char>(key.code));
  if (key.scanCode >= scan::kF1 && key.scanCode <= scan::kF10) {
    const std::string& text = functionKeyTexts_[key.scanCode - scan::kF1];
    if (!text.empty()) {
      // For "abc" this poll returns "a" and the next two return "b" and "c". A key with no text
      // set falls through to its scan code.
      delivering_ = text.substr(1);
      return text.substr(0, 1);
    }
  }
  // The initialiser list keeps the leading zero byte, giving a text of length 2.
  return std::string{'\0', static_cast<char>(key.scanCode)};
}

void Keyboard::setFunctionKeyText(int n, std::string_view text) {
  functionKeyTexts_[n - 1] = std::string(text.substr(0, kMaxFunctionKeyText));
}

}  // namespace zz
