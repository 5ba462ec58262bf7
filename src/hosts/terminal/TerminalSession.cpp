#include "hosts/terminal/TerminalSession.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "hosts/posix/EndRequests.h"

namespace zz {
namespace {

// What the signal handlers reach: plain data, set up before any handler is installed.
struct SignalState {
  termios saved{};
  int outputFd = -1;
  int inputFd = -1;
  // The cursor shape's reset, then the rest: the reset is skipped until the shape is changed,
  // so the user's own cursor is left alone.
  std::array<char, 512> restoreBytes{};
  std::size_t restoreLength = 0;
  volatile sig_atomic_t restoreFrom = 0;
  volatile sig_atomic_t active = 0;
  std::array<int, 2> pipe{-1, -1};
};
SignalState gState;

// Answered in the game's thread, which reads them from the pipe: a resize, a stop and a
// continue, and the requests to end (endRequestSignals). The host's wait ends the run on
// those, so the sound is finished and the terminal given back before the process dies of the
// same signal. SIGPIPE and SIGXFSZ come from a write (to a recording whose reader left, past a
// file-size limit): handled, that write fails instead of killing the process.
constexpr std::array kLoopSignals{SIGWINCH, SIGTSTP, SIGCONT};
// Faults of the process itself: restored in the handler, then the default action.
constexpr std::array kCrashSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP};

// The crash handlers' own stack, so a stack overflow gives the terminal back too.
alignas(16) std::array<char, 64 * 1024> gCrashStack{};
stack_t gPreviousStack{};
// The signals our handlers hold, to give back to their default actions.
std::vector<int> gInstalled;

void restoreFromHandler() {
  if (!gState.active) return;
  gState.active = 0;
  auto done = static_cast<std::size_t>(gState.restoreFrom);
  while (done < gState.restoreLength) {
    const ssize_t n =
        ::write(gState.outputFd, gState.restoreBytes.data() + done, gState.restoreLength - done);
    if (n <= 0 && errno != EINTR) break;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  tcsetattr(gState.inputFd, TCSADRAIN, &gState.saved);
}

void forwardSignal(int signal) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t ignored = ::write(gState.pipe[1], &byte, 1);
  errno = savedErrno;
}

// Async-signal-safe: getpid and forwardSignal's write.
void forwardEndRequest(int signal, siginfo_t* info, void* /*context*/) {
  if (info != nullptr && !asksToEnd(*info, getpid())) return;
  forwardSignal(signal);
}

void onCrash(int signal) {
  restoreFromHandler();
  // Die as the signal would have: the default action, a core dump included.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void install(int signal, struct sigaction action) {
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  gInstalled.push_back(signal);
}

void install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  install(signal, action);
}

// A request to end that was ignored when we started (nohup, a background job) stays ignored.
// Its sender is looked at: see asksToEnd.
void installEndRequest(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  if (current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_sigaction = forwardEndRequest;
  action.sa_flags = SA_RESTART | SA_SIGINFO;
  install(signal, action);
}

void installHandlers() {
  for (int signal : kLoopSignals) install(signal, forwardSignal, SA_RESTART);
  for (int signal : endRequestSignals()) installEndRequest(signal);
  stack_t stack{};
  stack.ss_sp = gCrashStack.data();
  stack.ss_size = gCrashStack.size();
  sigaltstack(&stack, &gPreviousStack);
  for (int signal : kCrashSignals) install(signal, onCrash, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
}

void removeHandlers() {
  for (int signal : gInstalled) std::signal(signal, SIG_DFL);
  gInstalled.clear();
  sigaltstack(&gPreviousStack, nullptr);
}

termios rawModes(termios modes) {
  // No echo, no line editing, no signals from keys (Ctrl+C is a key of the game), no flow
  // control, Enter as 13, bytes as they come.
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

std::string enterBytes;
// The restore's parts: before the modes taken with addMode, those modes' way back, and the
// alternate screen's end (modes such as the keyboard's are kept per screen: left first).
std::string restoreHead;
std::string restoreModes;
std::string restoreTail;

// The session that holds the terminal: one at a time, for the signal handlers' state is one.
bool gTaken = false;

std::string restoreBytes(const std::string& modes) {
  return restoreHead + modes + restoreTail;
}

void prepareRestore() {
  const sig_atomic_t wasActive = gState.active;
  gState.active = 0;  // a signal meanwhile restores nothing rather than half
  const std::string restore = restoreBytes(restoreModes);
  gState.restoreLength = restore.size();  // addMode keeps it within the room
  std::memcpy(gState.restoreBytes.data(), restore.data(), gState.restoreLength);
  gState.active = wasActive;
}

}  // namespace

Opened<TerminalSession> TerminalSession::open(int inputFd, int outputFd,
                                              const TerminalCapabilities& caps) {
  if (!isatty(inputFd) || !isatty(outputFd)) {
    return OpenFailure{"standard input and output must be a terminal"};
  }
  // A second would take the first's raw modes for the user's own.
  if (gTaken) return OpenFailure{"the terminal is already taken"};
  const std::string restore =
      caps.defaultCursor + caps.resetAttributes + caps.showCursor + caps.exitAltScreen;
  if (restore.size() > gState.restoreBytes.size()) {
    return OpenFailure{"the terminal's way back is too long"};
  }
  if (tcgetattr(inputFd, &gState.saved) != 0) {
    return OpenFailure{std::string("cannot read the terminal's modes: ") + std::strerror(errno)};
  }
  if (gState.pipe[0] < 0 && pipe2(gState.pipe.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
    return OpenFailure{std::string("cannot make a signal pipe: ") + std::strerror(errno)};
  }
  restoreHead = caps.defaultCursor + caps.resetAttributes + caps.showCursor;
  restoreModes.clear();
  restoreTail = caps.exitAltScreen;
  prepareRestore();
  gState.restoreFrom =
      static_cast<sig_atomic_t>(std::min(caps.defaultCursor.size(), gState.restoreLength));
  gState.inputFd = inputFd;
  gState.outputFd = outputFd;
  enterBytes = caps.enterAltScreen + caps.hideCursor;

  TerminalSession session(inputFd, outputFd);
  const termios raw = rawModes(gState.saved);
  if (tcsetattr(inputFd, TCSADRAIN, &raw) != 0) {
    return OpenFailure{std::string("cannot set the terminal's modes: ") + std::strerror(errno)};
  }
  installHandlers();
  gTaken = true;
  session.owner_ = true;
  session.active_ = true;
  gState.active = 1;
  session.write(enterBytes);
  return session;
}

TerminalSession::TerminalSession(TerminalSession&& other) noexcept
    : inputFd_(other.inputFd_),
      outputFd_(other.outputFd_),
      active_(std::exchange(other.active_, false)),
      owner_(std::exchange(other.owner_, false)) {}

TerminalSession::~TerminalSession() {
  if (!owner_) return;
  restore();
  removeHandlers();
  gTaken = false;
}

int TerminalSession::signalFd() const {
  return gState.pipe[0];
}

int TerminalSession::takeSignal() {
  unsigned char byte = 0;
  return ::read(gState.pipe[0], &byte, 1) == 1 ? byte : 0;
}

bool TerminalSession::write(const std::string& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(outputFd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::pair<int, int>> TerminalSession::size() const {
  winsize ws{};
  if (ioctl(outputFd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) {
    return std::nullopt;
  }
  return std::pair<int, int>{ws.ws_row, ws.ws_col};
}

bool TerminalSession::addMode(const std::string& enter, const std::string& leave) {
  // A mode whose way back the handlers have no room for is not taken: a restore is never cut.
  if (restoreBytes(leave + restoreModes).size() > gState.restoreBytes.size()) return false;
  enterBytes += enter;
  restoreModes = leave + restoreModes;  // left in the reverse order of their taking
  prepareRestore();
  write(enter);
  return true;
}

void TerminalSession::cursorShapeChanged() {
  gState.restoreFrom = 0;
}

void TerminalSession::restore() {
  if (!active_) return;
  active_ = false;
  restoreFromHandler();
}

void TerminalSession::resume() {
  if (!active_) {
    // The user may have changed the modes while we were stopped: those are now the ones to
    // give back.
    tcgetattr(inputFd_, &gState.saved);
  }
  const termios raw = rawModes(gState.saved);
  tcsetattr(inputFd_, TCSADRAIN, &raw);
  active_ = true;
  gState.active = 1;
  write(enterBytes);
}

void TerminalSession::suspend() {
  restore();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  struct sigaction ours {};
  sigaction(SIGTSTP, &stop, &ours);
  std::raise(SIGTSTP);  // stops here until continued
  sigaction(SIGTSTP, &ours, nullptr);
  resume();
}

}  // namespace zz
