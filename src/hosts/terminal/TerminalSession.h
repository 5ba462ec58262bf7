#pragma once

#include <csignal>
#include <optional>
#include <string>

#include "hosts/pc/Opened.h"
#include "hosts/terminal/TerminalCapabilities.h"

namespace zz {

// The process's hold on its terminal: raw mode, the alternate screen and the signals, taken
// on start and given back on every way out, a crash included. One at a time in a process.
//
// Signals that need the game's thread (resizes, stop and continue, and every request to end:
// any signal whose default ends the process, bar the crashes) are written to a pipe that the
// host's wait polls beside the terminal. Crashes restore the terminal in the handler itself,
// on a stack of its own and from bytes prepared beforehand, then die as they would.
class TerminalSession {
 public:
  // Takes the terminal on `inputFd` / `outputFd`; a failure where either is not a terminal,
  // its modes cannot be set, or a session of this process already holds a terminal.
  static Opened<TerminalSession> open(int inputFd, int outputFd, const TerminalCapabilities& caps);
  TerminalSession(TerminalSession&& other) noexcept;
  TerminalSession& operator=(TerminalSession&&) = delete;
  ~TerminalSession();

  int inputFd() const { return inputFd_; }
  int outputFd() const { return outputFd_; }
  // Readable when a signal has come; takeSignal() returns them one by one.
  int signalFd() const;
  // The next signal that came, or 0.
  int takeSignal();

  // Writes all of `bytes` to the terminal; false when the terminal is gone.
  bool write(const std::string& bytes) const;
  // Rows and columns as the terminal says, or nothing.
  std::optional<std::pair<int, int>> size() const;

  // Takes a mode of the terminal now (`enter`: a keyboard protocol pushed, the palette set)
  // and again on every return from a suspend; `leave` gives it back on every way out, before
  // the alternate screen is left, the signal handlers' included. False, and the mode not
  // taken, where the way back would not fit in the handlers' room for it (512 bytes in all).
  bool addMode(const std::string& enter, const std::string& leave);
  // The cursor's shape has been set: the restore puts the terminal's default back.
  void cursorShapeChanged();
  // Gives the terminal back as it was found: modes, colours, cursor, the user's screen.
  // Safe to call more than once.
  void restore();
  // After a restore: takes the terminal again (on coming back from a suspend).
  void resume();
  // SIGTSTP: gives the terminal back, stops the process as the signal would have, and takes
  // the terminal again once continued.
  void suspend();

 private:
  TerminalSession(int inputFd, int outputFd) : inputFd_(inputFd), outputFd_(outputFd) {}

  int inputFd_ = -1;
  int outputFd_ = -1;
  bool active_ = false;
  bool owner_ = false;  // holds the terminal: gives it back when destroyed
};

}  // namespace zz
