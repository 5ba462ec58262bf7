// Starts a program on a pseudo-terminal of 25 rows by 80 columns, several times, and says how
// long it took from the fork to its first screen and how much memory it held then: the median
// milliseconds and the median resident kilobytes (VmRSS), on one line. The first screen is the
// output up to its first pause: the time is that of its last byte, the memory is read in the
// pause, while the program waits for a key. The pseudo-terminal answers the primary device
// attributes query as every terminal does (and nothing else), so a program that asks its
// terminal what it can do hears back at once, as it would in a real one.
//   zz_first_screen RUNS PAUSE_MS PROGRAM [ARGUMENT...]
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Sample {
  double screenMillis = 0;
  long residentKb = 0;
};

long residentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Asks the program to end, then makes sure it has.
void stop(pid_t pid, int master) {
  kill(pid, SIGTERM);
  for (int tries = 0; tries < 100; ++tries) {
    // Whatever it writes on the way out is drained, so it never blocks on a full terminal.
    char buffer[4096];
    pollfd fd{master, POLLIN, 0};
    while (poll(&fd, 1, 0) > 0 && read(master, buffer, sizeof buffer) > 0) {
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(10'000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

std::optional<Sample> runOnce(char** argv, int pauseMillis) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const auto start = SteadyClock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    execvp(argv[0], argv);
    std::perror(argv[0]);
    _exit(127);
  }
  std::optional<SteadyClock::time_point> lastByte;
  char buffer[65536];
  std::string seen;  // the end of the output so far, for a query cut between reads
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    // Until the first byte, a generous wait; after it, the pause that ends the screen.
    const int ready = poll(&fd, 1, lastByte ? pauseMillis : 5000);
    if (ready <= 0) break;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    lastByte = SteadyClock::now();
    seen.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t at = seen.find("\x1b[c"); at != std::string::npos;
         at = seen.find("\x1b[c", at + 1)) {
      static constexpr char kAnswer[] = "\x1b[?1;2c";
      [[maybe_unused]] const ssize_t written = write(master, kAnswer, sizeof kAnswer - 1);
    }
    seen.erase(0, seen.size() > 2 ? seen.size() - 2 : 0);
  }
  std::optional<Sample> sample;
  if (lastByte) {
    sample = Sample{std::chrono::duration<double, std::milli>(*lastByte - start).count(),
                    residentKb(pid)};
  }
  stop(pid, master);
  close(master);
  if (sample && sample->residentKb < 0) return std::nullopt;  // it had ended already
  return sample;
}

template <typename T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RUNS PAUSE_MS PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const int pauseMillis = std::max(1, std::atoi(argv[2]));
  std::vector<double> millis;
  std::vector<long> kilobytes;
  for (int run = 0; run < runs; ++run) {
    const auto sample = runOnce(argv + 3, pauseMillis);
    if (!sample) {
      std::fprintf(stderr, "%s showed no screen, or ended before it could be measured\n", argv[3]);
      return 1;
    }
    millis.push_back(sample->screenMillis);
    kilobytes.push_back(sample->residentKb);
  }
  std::printf("%.1f %ld\n", median(millis), median(kilobytes));
  return 0;
}
