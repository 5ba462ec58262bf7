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
#include "hosts/pc/SteadyClock.h"

namespace zz {
namespace {

const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

timespec toTimespec(Nanos nanos) {
  return {static_cast<time_t>(nanos / 1'000'000'000), static_cast<long>(nanos % 1'000'000'000)};
}

}  // namespace

std::unique_ptr<TerminalHost> TerminalHost::open(Options options, std::string& error) {
  if (!isatty(options.inputFd) || !isatty(options.outputFd)) {
    error = "standard input and output must be a terminal";
    return nullptr;
  }
  auto caps = TerminalCapabilities::load(environment("TERM"), environment("COLORTERM"), error);
  if (!caps) return nullptr;
  caps->useColors(chooseColorMode(options.colors, options.features, caps->colorHints));
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const std::string_view term = environment("TERM");
  KeyDecoder decoder({.encoding = utf8 ? InputEncoding::Utf8 : InputEncoding::Latin1,
                      .linuxConsoleFunctionKeys = term.substr(0, 5) == "linux"});
  std::unique_ptr<TerminalHost> host(new TerminalHost(
      options, std::move(*caps), utf8 ? GlyphSet::Unicode : GlyphSet::Ascii, decoder));
  auto session = TerminalSession::open(options.inputFd, options.outputFd, host->caps_, error);
  if (!session) return nullptr;
  host->session_ = std::make_unique<TerminalSession>(std::move(*session));
  if (host->caps_.colorMode == ColorMode::Ansi16 && options.features.paletteSettable) {
    host->session_->addMode(pcPaletteSequence(), paletteResetSequence());
  }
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
      renderer_(std::make_unique<ScreenRenderer>(caps_, glyphs, options.features)) {}

TerminalHost::~TerminalHost() = default;

Nanos TerminalHost::now() {
  return steadyClockNanos();
}

void TerminalHost::wait(Nanos deadline, bool wakeOnKey, KeyInput& input) {
  bool delivered = false;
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
    if (toneOutput_ != nullptr) wake = std::min(wake, toneOutput_->nextWakeNanos());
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
    if (toneOutput_ != nullptr && current >= toneOutput_->nextWakeNanos()) {
      toneOutput_->wake(current);
    }
    if (decoder_.pending() && current >= escapeDeadline_) {
      std::vector<KeyEvent> events;
      decoder_.flush(events);
      deliver(events, input, delivered);
    }
    if (renderer_->blinks() && blinkShown(current, options_.steadyBlink) != drawnBlinkShown_) {
      draw(current);
    }
    if (current >= deadline || (wakeOnKey && delivered)) return;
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
    if (event.kind == KeyEvent::Kind::Break) {
      input.breakPressed();
    } else {
      input.keyTyped(event.key);  // a key the full keyboard refuses is lost, as on the PC
    }
    delivered = true;
  }
}

void TerminalHost::setStatusLine(std::string cp437Text) {
  renderer_->setStatusLine(std::move(cp437Text));
  draw(now());
}

void TerminalHost::present(const Screen& screen) {
  screen_ = screen;
  draw(now());
}

void TerminalHost::draw(Nanos now) {
  if (ended_ || terminalGone_) return;
  std::string out;
  drawnBlinkShown_ = blinkShown(now, options_.steadyBlink);
  renderer_->render(screen_, drawnBlinkShown_, out);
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
  if (toneOutput_ != nullptr) toneOutput_->toneStarted(tone);
}

void TerminalHost::toneStopped(Nanos at) {
  if (toneOutput_ != nullptr) toneOutput_->toneStopped(at);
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
