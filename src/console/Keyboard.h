#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zz {

// One key as the keyboard hardware reports it: a character code, or 0 and a PC scan code for
// a key without one (arrows, F1 to F10, Alt with a letter...). Letters arrive as typed, before
// Caps Lock is applied.
struct KeyStroke {
  std::uint8_t code = 0;
  std::uint8_t scanCode = 0;

  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// PC scan codes that the game and the line entry act on.
namespace scan {
inline constexpr std::uint8_t kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t kF2 = 60;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kShiftF1 = 84;  // Shift+F1 to F10: 84 to 93
inline constexpr std::uint8_t kCtrlF1 = 94;   // Ctrl+F1 to F10: 94 to 103
inline constexpr std::uint8_t kAltF1 = 104;   // Alt+F1 to F10: 104 to 113
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPageDown = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kCtrlPageUp = 132;
}  // namespace scan

inline constexpr KeyStroke extendedKey(std::uint8_t scanCode) {
  return {0, scanCode};
}
inline constexpr KeyStroke characterKey(std::uint8_t code) {
  return {code, 0};
}

// The PC keyboard as the program sees it: the typed-ahead keys, the function-key texts, the
// pending break and Caps Lock. Pure state; waiting for keys is the console's business.
class Keyboard {
 public:
  static constexpr int kTypeAheadKeys = 15;
  static constexpr std::size_t kMaxFunctionKeyText = 15;

  // A key from the hardware. Returns false, keeping nothing, when 15 keys already wait.
  bool type(KeyStroke key);
  // Ctrl+Break: drops the typed-ahead keys and the rest of a function-key text being
  // delivered, keeps one extended key of scan code 0 and makes the next poll return code 3.
  void pressBreak();

  // The next key text: empty when nothing waits, one character, or 0 and a scan code.
  std::string pollKey();
  bool hasKey() const;

  // n is 1 to 10 (checked by the caller); the text is cut to 15 characters.
  void setFunctionKeyText(int n, std::string_view text);
  void forceCapsLock() { capsLock_ = true; }
  // The Caps Lock key: where the host can see it pressed, it turns the lock on and off.
  void toggleCapsLock() { capsLock_ = !capsLock_; }
  bool capsLock() const { return capsLock_; }

 private:
  std::array<KeyStroke, kTypeAheadKeys> buffer_{};
  int head_ = 0;
  int count_ = 0;
  std::array<std::string, 10> functionKeyTexts_{};
  std::string delivering_;  // what is left of a function-key text
  bool breakPending_ = false;
  bool capsLock_ = false;
};

}  // namespace zz
