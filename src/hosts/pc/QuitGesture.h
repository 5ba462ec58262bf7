#pragma once

#include <optional>

#include "console/Keyboard.h"
#include "console/Nanos.h"

namespace zz {

// Ctrl+C twice within a second ends the program from any screen. The first press still
// reaches the game as the PC's Ctrl+C (the name entry stops on it); meanwhile the host may
// tell the player how to leave.
class QuitGesture {
 public:
  static constexpr Nanos kWithinNanos = 1'000'000'000;

  // A key typed at `now`; true when it is the Ctrl+C that ends the program.
  bool keyTyped(KeyStroke key, Nanos now);
  // Until when a second Ctrl+C would end the program; nothing before a first press or after
  // the second.
  std::optional<Nanos> armedUntil() const { return armedUntil_; }

 private:
  std::optional<Nanos> armedUntil_;
};

}  // namespace zz
