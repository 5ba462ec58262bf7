#include "hosts/terminal/TerminalHost.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "hosts/pc/Blink.h"
#include "hosts/pc/ScreenText.h"
#include "hosts/posix/SteadyClock.h"
#include "hosts/terminal/TerminalProbeExchange.h"

namespace zz {
namespace {

const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

timespec toTimespec(Nanos nanos) {
  return {static_cast<time_t>(nanos / 1'000'000'000), static_cast<long>(nanos % 1'000'000'000)};
}

// Passes keys and breaks on to the console, noting a break: a break ends any wait.
class BreakWatch : public KeyInput {
 public:
  explicit BreakWatch(KeyInput& input) : input_(input) {}
  bool keyTyped(KeyStroke key) override { return input_.keyTyped(key); }
  void capsLockPressed() override { input_.capsLockPressed(); }
  void breakPressed() override {
    input_.breakPressed();
    broke_ = true;
  }
  bool broke() const { return broke_; }

 private:
  KeyInput& input_;
  bool broke_ = false;
};

}  // namespace

std::unique_ptr<TerminalHost> TerminalHost::open(Options options, std::string& error) {
  if (!isatty(options.inputFd) || !isatty(options.outputFd)) {
    error = "standard input and output must be a terminal";
    return nullptr;
  }
  auto caps = TerminalCapabilities::load(environment("TERM"), environment("COLORTERM"), error);
  if (!caps) return nullptr;
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const std::string_view term = environment("TERM");
  KeyDecoder decoder({.encoding = utf8 ? InputEncoding::Utf8 : InputEncoding::Latin1,
                      .linuxConsoleFunctionKeys = term.substr(0, 5) == "linux"});
  std::unique_ptr<TerminalHost> host(new TerminalHost(
      options, std::move(*caps), utf8 ? GlyphSet::Unicode : GlyphSet::Ascii, decoder));
  auto session = TerminalSession::open(options.inputFd, options.outputFd, host->caps_, error);
  if (!session) return nullptr;
  host->session_ = std::make_unique<TerminalSession>(std::move(*session));
  host->features_ = askTerminal(*host->session_, host->decoder_, host->earlyKeys_,
                                kProbeTimeoutNanos, std::getenv("KONSOLE_VERSION") != nullptr);
  if (host->decoder_.pending()) host->escapeDeadline_ = host->now() + kEscapeWaitNanos;
  if (host->features_.keyboardProtocol) {
    host->session_->addMode("\x1b[>" + std::to_string(kKeyboardProtocolFlags) + "u", "\x1b[<u");
  }
  // The colours and the layout follow what the terminal said of itself.
  host->caps_.useColors(chooseColorMode(options.colors, host->features_, host->caps_.colorHints));
  if (host->caps_.colorMode == ColorMode::Ansi16 && host->features_.paletteSettable) {
    host->session_->addMode(pcPaletteSequence(), paletteResetSequence());
  }
  host->renderer_ = std::make_unique<ScreenRenderer>(host->caps_, host->glyphs_, host->features_);
  host->updateSize();
  host->draw(host->now());
  return host;
}

TerminalHost::TerminalHost(Options options, TerminalCapabilities caps, GlyphSet glyphs,
                           KeyDecoder decoder)
    : options_(options),
      caps_(std::move(caps)),
      glyphs_(glyphs),
      decoder_(decoder),
      renderer_(std::make_unique<ScreenRenderer>(caps_, glyphs)) {}

TerminalHost::~TerminalHost() = default;

Nanos TerminalHost::now() {
  return steadyClockNanos();
}

void TerminalHost::wait(Nanos deadline, bool wakeOnKey, KeyInput& consoleInput) {
  BreakWatch input(consoleInput);
  bool delivered = false;
  if (!earlyKeys_.empty()) {
    const std::vector<KeyEvent> early = std::move(earlyKeys_);
    earlyKeys_.clear();
    deliver(early, input, delivered);
    if (wakeOnKey && delivered) return;
  }
  for (;;) {
    if (terminalGone_) throw HostClosed{SIGHUP};
    Nanos current = now();
    // Sleep until the first of: the deadline, the next blink phase, the end of the pause
    // that decides a lone Esc, the tone output's housekeeping.
    Nanos wake = deadline;
    if (renderer_->blinks() && renderer_->fits() && !options_.steadyBlink) {
      wake = std::min(wake, nextBlinkChange(current));
    }
    if (decoder_.pending()) wake = std::min(wake, escapeDeadline_);
    wake = chores_.wakeBy(wake, current);
    std::array<pollfd, 2> fds{
        {{session_->inputFd(), POLLIN, 0}, {session_->signalFd(), POLLIN, 0}}};
    const timespec timeout = toTimespec(std::max<Nanos>(wake - current, 0));
    const int ready = ppoll(fds.data(), fds.size(), wake == kNever ? nullptr : &timeout, nullptr);
    if (ready < 0 && errno != EINTR) throw HostClosed{SIGHUP};

    if (fds[1].revents & POLLIN) {
      for (int signal = session_->takeSignal(); signal != 0; signal = session_->takeSignal()) {
        handleSignal(signal);
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) readInput(input, delivered);
    current = now();
    chores_.runDue(current);
    if (decoder_.pending() && current >= escapeDeadline_) {
      std::vector<KeyEvent> events;
      decoder_.flush(events);
      deliver(events, input, delivered);
    }
    // A blink phase, the sound found missing, the hint after a first Ctrl+C: whatever changed.
    draw(current);
    if (current >= deadline || input.broke() || (wakeOnKey && delivered)) return;
  }
}

void TerminalHost::readInput(KeyInput& input, bool& delivered) {
  std::array<char, 4096> buffer{};
  const ssize_t n = ::read(session_->inputFd(), buffer.data(), buffer.size());
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) throw HostClosed{SIGHUP};  // the terminal is gone
  const bool wasPending = decoder_.pending();
  std::vector<KeyEvent> events;
  decoder_.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)), events);
  if (decoder_.pending() && (!wasPending || !events.empty())) {
    escapeDeadline_ = now() + kEscapeWaitNanos;
  }
  deliver(events, input, delivered);
}

void TerminalHost::deliver(const std::vector<KeyEvent>& events, KeyInput& input, bool& delivered) {
  for (const KeyEvent& event : events) {
    // Keys typed while the screen cannot be seen are lost, bar the way out.
    if (!renderer_->fits() && event.kind != KeyEvent::Kind::Break) continue;
    switch (event.kind) {
      case KeyEvent::Kind::Break:
        input.breakPressed();
        break;
      case KeyEvent::Kind::CapsLock:
        input.capsLockPressed();
        break;
      case KeyEvent::Kind::Key:
        // The end of the program: the game unwinds and main gives the terminal back.
        if (chores_.endsRun(event.key, now())) throw HostClosed{0};
        input.keyTyped(event.key);  // a key the full keyboard refuses is lost, as on the PC
        break;
      case KeyEvent::Kind::Reply:
        continue;  // a late answer to the start's questions: nobody waits for it now
    }
    delivered = true;
  }
}

void TerminalHost::showStatusLine(Nanos now) {
  if (chores_.quitHintShown(now)) {
    renderer_->setStatusLine("Ctrl+C encore une fois pour quitter");
    return;
  }
  std::string line = "F1 efface  F2 passe  ";
  if (chores_.hasToneOutput()) {
    const SoundState sound = chores_.soundState();
    line += sound == SoundState::On      ? "son : oui  "
            : sound == SoundState::Muted ? "son : coup\x82  "
                                         : "son : pas de carte son  ";
  }
  line += "Ctrl+C deux fois : quitter";
  renderer_->setStatusLine(std::move(line));
}

void TerminalHost::present(const Screen& screen) {
  screen_ = screen;
  draw(now());
}

void TerminalHost::draw(Nanos now) {
  showStatusLine(now);
  if (ended_ || terminalGone_) return;
  std::string out;
  renderer_->render(screen_, blinkShown(now, options_.steadyBlink), out);
  if (renderer_->cursorShapeSet()) session_->cursorShapeChanged();
  // A failed write may come from present(), outside the wait: the wait ends the run.
  if (!out.empty() && !session_->write(out)) terminalGone_ = true;
}

void TerminalHost::updateSize() {
  const auto size = session_->size();
  renderer_->setTerminalSize(size ? TerminalSize{size->first, size->second} : TerminalSize{});
}

void TerminalHost::handleSignal(int signal) {
  switch (signal) {
    case SIGWINCH:
      updateSize();
      draw(now());
      break;
    case SIGTSTP:
      session_->suspend();
      updateSize();
      draw(now());
      break;
    case SIGCONT:
      // Continued after a stop we did not see coming: the terminal may hold anything.
      session_->resume();
      updateSize();
      draw(now());
      break;
    default:
      // A request to end: whoever started the run gives the terminal back and dies of it.
      throw HostClosed{signal};
  }
}

void TerminalHost::toneStarted(const Tone& tone) {
  chores_.toneStarted(tone);
}

void TerminalHost::toneStopped(Nanos at) {
  chores_.toneStopped(at);
}

void TerminalHost::programEnded(ProgramEnd how, std::string_view message) {
  ended_ = true;
  if (how == ProgramEnd::Normal && caps_.exitAltScreen.empty()) {
    // No alternate screen to leave (the Linux console): the game's screen is cleared instead,
    // as the PC's return to its starting mode does.
    session_->write(caps_.resetAttributes + caps_.clearScreen);
  }
  session_->restore();
  if (how == ProgramEnd::FatalStop) {
    // The user's own screen comes back: show what the game's last screen said on it.
    std::string text = trimmedScreenText(screen_, glyphs_);
    if (text.find(message) == std::string::npos) text += std::string(message) + "\n";
    session_->write(text);
  }
}

}  // namespace zz
