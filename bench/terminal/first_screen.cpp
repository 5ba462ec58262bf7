// Starts a program on a pseudo-terminal of 25 rows by 80 columns, several times, and says how
// long it took from the fork to its first screen, how much memory it held then and how many
// bytes that screen took: the medians of the milliseconds, the resident kilobytes (VmRSS), the
// proportional kilobytes (Pss: each page shared with other processes counted as its share) and
// the bytes, on one line. The first screen is the output up to its first pause: the time is
// that of its last byte, the memory is read in the pause, while the program waits for a key.
// The pseudo-terminal answers the primary device attributes query as every terminal does (and
// nothing else), so a program that asks its terminal what it can do hears back at once, as it
// would in a real one.
//   zz_first_screen [--after-sound KEYS THEN] RUNS PAUSE_MS PROGRAM [ARGUMENT...]
// With --after-sound, the memory is read later: once the first screen is up, KEYS are typed,
// which must make a sound; once the program has let its audio device go (it is back to one
// thread and no child process, after having had more: SDL plays on a thread of its own, in the
// program or in a process it starts), THEN is typed, and the memory is read in the pause after
// it.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Sample {
  double screenMillis = 0;
  long residentKb = 0;
  long proportionalKb = 0;
  long screenBytes = 0;
};

// The keys typed after the first screen, and after the sound they make.
struct AfterSound {
  std::string keys;
  std::string then;
};

// The figure after `label` in one of the process's files; -1 when it has ended.
long figure(pid_t pid, const char* file, std::string_view label) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/" + file);
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(label)) return std::strtol(line.c_str() + label.size(), nullptr, 10);
  }
  return -1;
}

// The program's threads and child processes beside its own thread; -1 once it has ended.
int helpers(pid_t pid) {
  const long threads = figure(pid, "status", "Threads:");
  if (threads < 0) return -1;
  int count = static_cast<int>(threads) - 1;
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                         "/children");
  for (pid_t child = 0; children >> child;) ++count;
  return count;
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

// Reads the program's output until it pauses for `pauseMillis` (or for 5 s before its first
// byte), answering its device attributes queries; how many bytes came, -1 when it ended.
long readUntilPause(int master, int pauseMillis, std::optional<SteadyClock::time_point>& lastByte) {
  char buffer[65536];
  std::string seen;  // the end of the output so far, for a query cut between reads
  long bytes = 0;
  bool any = false;
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    const int ready = poll(&fd, 1, any ? pauseMillis : 5000);
    if (ready <= 0) break;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return -1;
    any = true;
    bytes += n;
    lastByte = SteadyClock::now();
    seen.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t at = seen.find("\x1b[c"); at != std::string::npos;
         at = seen.find("\x1b[c", at + 1)) {
      static constexpr char kAnswer[] = "\x1b[?1;2c";
      [[maybe_unused]] const ssize_t written = write(master, kAnswer, sizeof kAnswer - 1);
    }
    seen.erase(0, seen.size() > 2 ? seen.size() - 2 : 0);
  }
  return bytes;
}

// Waits (30 s at most) until the program has had a helper (a thread or a child) and has none
// left, draining its output meanwhile.
bool waitForSoundToEnd(pid_t pid, int master) {
  bool sounded = false;
  for (int tries = 0; tries < 3000; ++tries) {
    const int count = helpers(pid);
    if (count < 0) return false;
    sounded = sounded || count > 0;
    if (sounded && count == 0) return true;
    char buffer[4096];
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 10) > 0 && read(master, buffer, sizeof buffer) <= 0) return false;
  }
  return false;
}

std::optional<Sample> runOnce(char** argv, int pauseMillis,
                              const std::optional<AfterSound>& after) {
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
  const long bytes = readUntilPause(master, pauseMillis, lastByte);
  std::optional<Sample> sample;
  if (lastByte && bytes > 0) {
    sample =
        Sample{std::chrono::duration<double, std::milli>(*lastByte - start).count(), 0, 0, bytes};
    if (after) {
      std::optional<SteadyClock::time_point> ignored;
      const bool ended = write(master, after->keys.data(), after->keys.size()) < 0 ||
                         !waitForSoundToEnd(pid, master) ||
                         write(master, after->then.data(), after->then.size()) < 0 ||
                         readUntilPause(master, pauseMillis, ignored) < 0;
      if (ended) sample.reset();
    }
  }
  if (sample) {
    sample->residentKb = figure(pid, "status", "VmRSS:");
    sample->proportionalKb = figure(pid, "smaps_rollup", "Pss:");
  }
  stop(pid, master);
  close(master);
  return sample;
}

template <typename T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<AfterSound> after;
  if (argc >= 4 && std::string_view(argv[1]) == "--after-sound") {
    after = AfterSound{argv[2], argv[3]};
    argc -= 3;
    argv += 3;
  }
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: %s [--after-sound KEYS THEN] RUNS PAUSE_MS PROGRAM [ARGUMENT...]\n",
                 argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const int pauseMillis = std::max(1, std::atoi(argv[2]));
  std::vector<double> millis;
  std::vector<long> resident;
  std::vector<long> proportional;
  std::vector<long> bytes;
  for (int run = 0; run < runs; ++run) {
    const auto sample = runOnce(argv + 3, pauseMillis, after);
    if (!sample || sample->residentKb < 0 || sample->proportionalKb < 0) {
      std::fprintf(stderr, "%s showed no screen, or ended before it could be measured\n", argv[3]);
      return 1;
    }
    millis.push_back(sample->screenMillis);
    resident.push_back(sample->residentKb);
    proportional.push_back(sample->proportionalKb);
    bytes.push_back(sample->screenBytes);
  }
  std::printf("%.1f %ld %ld %ld\n", median(millis), median(resident), median(proportional),
              median(bytes));
  return 0;
}
