#include "hosts/terminal/TerminalPlatform.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "hosts/pc/ScreenText.h"
#include "hosts/posix/SteadyClock.h"
#include "hosts/terminal/TerminalProbeExchange.h"

namespace zz {
namespace {

// An unset variable reads as an empty string, because a string_view cannot be made from null.
const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// 1'500'000'000 becomes 1 s and 500'000'000 ns. The value must not be negative: ppoll refuses a
// negative field.
timespec toTimespec(Nanos nanos) {
  return {static_cast<time_t>(nanos / 1'000'000'000), static_cast<long>(nanos % 1'000'000'000)};
}

}  // namespace

Opened<std::unique_ptr<TerminalPlatform>> TerminalPlatform::open(Options options) {
  if (!isatty(options.inputFd) || !isatty(options.outputFd)) {
    return OpenFailure{"standard input and output must be a terminal"};
  }
  auto caps = TerminalCapabilities::load(environment("TERM"), environment("COLORTERM"));
  if (!caps) return OpenFailure{caps.failure()};
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const std::string_view term = environment("TERM");
  KeyDecoder decoder({.encoding = utf8 ? InputEncoding::Utf8 : InputEncoding::Latin1,
                      .linuxConsoleFunctionKeys = term.substr(0, 5) == "linux"});
  // Built before the session, which reads the capabilities from it. The constructor is private, so
  // make_unique cannot call it.
  std::unique_ptr<TerminalPlatform> platform(new TerminalPlatform(
      options, std::move(*caps), utf8 ? GlyphSet::Unicode : GlyphSet::Ascii, decoder));
  auto session = TerminalSession::open(options.inputFd, options.outputFd, platform->caps_);
  if (!session) return OpenFailure{session.failure()};
  // The moved-from session no longer owns the terminal, so its destructor does not give it back
  // here.
  platform->session_ = std::make_unique<TerminalSession>(std::move(*session));
  // The probe uses the platform's own decoder, so a sequence cut off when the probe stops can be
  // completed by the first wait.
  platform->features_ = askTerminal(*platform->session_, platform->decoder_, platform->earlyKeys_,
                                    kProbeTimeoutNanos, std::getenv("KONSOLE_VERSION") != nullptr);
  // Without a deadline here, an Esc left over from the probe would wait for another byte, as the
  // deadline starts at kNever.
  if (platform->decoder_.pending()) platform->escapeDeadline_ = platform->now() + kEscapeWaitNanos;
  if (platform->features_.keyboardProtocol) {
    platform->session_->addMode("\x1b[>" + std::to_string(kKeyboardProtocolFlags) + "u", "\x1b[<u");
  }
  // The colours and the layout follow what the terminal said of itself.
  platform->caps_.useColors(
      chooseColorMode(options.colors, platform->features_, platform->caps_.colorHints));
  // Must follow useColors(), which settles the colour mode tested here.
  if (platform->caps_.colorMode == ColorMode::Ansi16 && platform->features_.paletteSettable) {
    platform->session_->addMode(pcPaletteSequence(), paletteResetSequence());
  }
  // Replaces the constructor's renderer, made before the features were known. The new one has no
  // size yet, hence updateSize() after it.
  platform->renderer_ =
      std::make_unique<ScreenRenderer>(platform->caps_, platform->glyphs_, platform->features_);
  platform->updateSize();
  return platform;
}

TerminalPlatform::TerminalPlatform(Options options, TerminalCapabilities caps, GlyphSet glyphs,
                                   KeyDecoder decoder)
    : options_(options), caps_(std::move(caps)), glyphs_(glyphs), decoder_(decoder) {}

TerminalPlatform::~TerminalPlatform() = default;

Nanos TerminalPlatform::now() {
  return steadyClockNanos();
}

// waitForEvents() sleeps until the wake it is given and does not add this time itself: the caller
// must take the earlier of the two.
Nanos TerminalPlatform::ownWakeNanos(Nanos /*now*/) const {
  // The end of the pause that decides a lone Esc.
  return decoder_.pending() ? escapeDeadline_ : kNever;
}

// May return with no event at all: after a timeout, a resize or half a sequence.
void TerminalPlatform::waitForEvents(Nanos wake, std::vector<PlatformEvent>& events) {
  if (terminalGone_) {
    events.push_back(PlatformEvent::closed(SIGHUP));
    return;
  }
  if (!earlyKeys_.empty()) {
    const std::vector<KeyEvent> early = std::move(earlyKeys_);
    earlyKeys_.clear();
    deliver(early, events);
    if (!events.empty()) return;
  }
  const Nanos current = now();
  std::array<pollfd, 2> fds{{{session_->inputFd(), POLLIN, 0}, {session_->signalFd(), POLLIN, 0}}};
  // A wake already past gives a zero timeout, so ppoll looks without sleeping.
  const timespec timeout = toTimespec(std::max<Nanos>(wake - current, 0));
  const int ready = ppoll(fds.data(), fds.size(), wake == kNever ? nullptr : &timeout, nullptr);
  // An interrupted ppoll goes on with both revents at 0; the signal's byte stays in the pipe and
  // wakes the next wait.
  if (ready < 0 && errno != EINTR) {
    events.push_back(PlatformEvent::closed(SIGHUP));
    return;
  }
  if (fds[1].revents & POLLIN) {
    for (int signal = session_->takeSignal(); signal != 0; signal = session_->takeSignal()) {
      handleSignal(signal, events);
    }
  }
  // Hangups and errors are read too: the failing read is what reports the closing.
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) readInput(events);
  // Tested after the input is read, so bytes that came in time can still complete the sequence.
  if (decoder_.pending() && now() >= escapeDeadline_) {
    std::vector<KeyEvent> keys;
    decoder_.flush(keys);
    deliver(keys, events);
  }
}

void TerminalPlatform::readInput(std::vector<PlatformEvent>& events) {
  std::array<char, 4096> buffer{};
  const ssize_t n = ::read(session_->inputFd(), buffer.data(), buffer.size());
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {  // the terminal is gone
    events.push_back(PlatformEvent::closed(SIGHUP));
    return;
  }
  const bool wasPending = decoder_.pending();
  std::vector<KeyEvent> keys;
  decoder_.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)), keys);
  // The wait starts when something becomes pending, or again when keys came out and what remains
  // is newer. Bytes at 0 ms set the deadline to 30 ms; more at 20 ms that complete no key leave it
  // there.
  if (decoder_.pending() && (!wasPending || !keys.empty())) {
    escapeDeadline_ = now() + kEscapeWaitNanos;
  }
  deliver(keys, events);
}

void TerminalPlatform::deliver(const std::vector<KeyEvent>& keys,
                               std::vector<PlatformEvent>& events) {
  // Even while the screen cannot be seen: the host loop drops what the game is not to take.
  for (const KeyEvent& key : keys) {
    switch (key.kind) {
      case KeyEvent::Kind::Break:
        events.push_back(PlatformEvent::breakPressed());
        break;
      case KeyEvent::Kind::CapsLock:
        events.push_back(PlatformEvent::capsLock());
        break;
      case KeyEvent::Kind::Key:
        events.push_back(PlatformEvent::typed(key.key));
        break;
      case KeyEvent::Kind::Reply:
        break;  // a late answer to the start's questions: nobody waits for it now
    }
  }
}

// Nothing is written here: the renderer keeps the line for show().
void TerminalPlatform::showStatus(const StatusNote& note, Nanos /*now*/) {
  if (note.quitHint) {
    renderer_->setStatusLine(std::string(kQuitHintWords));
    return;
  }
  std::string line = "F1 efface  F2 passe  ";
  if (note.soundOutput) line += "son : " + std::string(soundWords(note.sound)) + "  ";
  line += "Ctrl+C deux fois : quitter";
  renderer_->setStatusLine(std::move(line));
}

void TerminalPlatform::show(const ShownScreen& shown, bool /*blinkShown*/) {
  if (ended_ || terminalGone_) return;
  std::string out;
  renderer_->render(shown, out);
  // Told before the write, so a crash in the middle of it still resets the cursor's shape.
  if (renderer_->cursorShapeSet()) session_->cursorShapeChanged();
  write(out);
}

void TerminalPlatform::write(const std::string& bytes) {
  // A failed write may come from a present(), outside the wait: the next wait ends the run.
  if (!bytes.empty() && !session_->write(bytes)) terminalGone_ = true;
}

// The session gives rows, then columns; when it has no size, the renderer gets a default
// TerminalSize.
void TerminalPlatform::updateSize() {
  const auto size = session_->size();
  renderer_->setTerminalSize(size ? TerminalSize{size->first, size->second} : TerminalSize{});
}

void TerminalPlatform::handleSignal(int signal, std::vector<PlatformEvent>& events) {
  switch (signal) {
    case SIGWINCH:
      updateSize();  // the loop's next frame draws it all
      break;
    case SIGTSTP:
      // Returns only once the process is continued, and the window may have been resized
      // meanwhile.
      session_->suspend();
      updateSize();
      break;
    case SIGCONT:
      // Continued after a stop we did not see coming: the terminal may hold anything.
      session_->resume();
      updateSize();
      break;
    default:
      // A request to end: whoever started the run gives the terminal back and dies of it.
      events.push_back(PlatformEvent::closed(signal));
      break;
  }
}

void TerminalPlatform::end(ProgramEnd how, std::string_view message, const Screen& last) {
  ended_ = true;
  if (how == ProgramEnd::Normal && caps_.exitAltScreen.empty()) {
    // No alternate screen to leave (the Linux console): the game's screen is cleared instead,
    // as the PC's return to its starting mode does.
    session_->write(caps_.resetAttributes + caps_.clearScreen);
  }
  // Comes before the text below, which needs the user's screen and the output processing that raw
  // mode turns off for its line ends.
  session_->restore();
  if (how == ProgramEnd::FatalStop) {
    // The user's own screen comes back: show what the game's last screen said on it.
    std::string text = trimmedScreenText(last, glyphs_);
    // The message is added only when the screen's text lacks it; an empty one is always found, so
    // it adds nothing.
    if (text.find(message) == std::string::npos) text += std::string(message) + "\n";
    session_->write(text);
  }
}

std::vector<std::string> TerminalPlatform::closingNotes() const {
  if (!asciiGlyphs()) return {};
  return {
      "the locale is not UTF-8, so the screen was drawn in plain ASCII; run it with "
      "LANG=C.UTF-8 for the PC's letters and lines."};
}

}  // namespace zz
