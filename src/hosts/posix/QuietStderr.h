#pragma once

namespace zz {

// While alive, the process's standard error goes nowhere. The libraries under SDL (ALSA above
// all) write their own complaints there, when a device cannot be opened and on every underrun,
// and the terminal that stderr usually shares is the game's screen.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int savedStderr_ = -1;
};

}  // namespace zz
