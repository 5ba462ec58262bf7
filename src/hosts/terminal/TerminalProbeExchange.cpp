/*
 * Writes the questions in one go, then feeds what comes back through the caller's decoder, which
 * tells replies from typed keys. It needs the terminal already in raw mode and must finish before
 * the host's own wait starts reading the same input.
 */
#include "hosts/terminal/TerminalProbeExchange.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

#include "hosts/posix/SteadyClock.h"
#include "hosts/terminal/TerminalProbe.h"

namespace zz {

TerminalFeatures askTerminal(const TerminalSession& session, KeyDecoder& decoder,
                             std::vector<KeyEvent>& keys, Nanos timeoutNanos,
                             bool konsoleEnvironment) {
  std::vector<std::string> replies;
  if (!session.write(terminalProbeQuestions())) return {};
  // Fixed once, so steady typing or interrupted waits cannot stretch the probe.
  const Nanos deadline = steadyClockNanos() + timeoutNanos;
  bool ended = false;
  while (!ended) {
    const Nanos left = deadline - steadyClockNanos();
    if (left <= 0) break;
    pollfd fd{session.inputFd(), POLLIN, 0};
    const timespec timeout{static_cast<time_t>(left / 1'000'000'000),
                           static_cast<long>(left % 1'000'000'000)};
    const int ready = ppoll(&fd, 1, &timeout, nullptr);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    std::array<char, 4096> buffer{};
    const ssize_t n = ::read(session.inputFd(), buffer.data(), buffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;  // the terminal is gone: the first wait will say so
    std::vector<KeyEvent> events;
    decoder.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)), events);
    // The whole batch is handled even after the last answer, so keys read along with it are kept.
    for (KeyEvent& event : events) {
      if (event.kind != KeyEvent::Kind::Reply) {
        keys.push_back(std::move(event));
        continue;
      }
      ended = ended || endsTerminalProbe(event.reply);
      replies.push_back(std::move(event.reply));
    }
  }
  // After a timeout the replies already in hand still count.
  return terminalFeatures(replies, konsoleEnvironment);
}

}  // namespace zz
