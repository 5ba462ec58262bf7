#include "hosts/audio/SoundProcess.h"

#include <dirent.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "hosts/audio/SdlAudioOutput.h"
#include "hosts/posix/SteadyClock.h"

namespace zz {
namespace {

// From the game to the sound's process: a tone, or a stop. Both ends are the same program.
struct Request {
  enum class Kind : std::uint8_t { Started, Stopped };
  Kind kind = Kind::Started;
  Tone tone{};
  Nanos stopNanos = 0;
};

// From the sound's process to the game: what the first tone found, and a failure later.
struct Answer {
  bool playing = false;
  Nanos lagNanos = 0;
  char problem[240] = {};
};

bool onlyThread() {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return false;
  int count = 0;
  while (const dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
  closedir(tasks);
  return count == 1;
}

void answer(int socket, const SdlAudioOutput& output) {
  Answer said;
  said.playing = output.playing();
  said.lagNanos = output.lagNanos();
  output.problem().copy(said.problem, sizeof said.problem - 1);
  [[maybe_unused]] const ssize_t sent = ::send(socket, &said, sizeof said, MSG_NOSIGNAL);
}

// The sound's process: the tones it is handed go to the device, until the game lets it go.
[[noreturn]] void runSoundProcess(int socket, pid_t game) {
  // It ends with the game, however the game ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != game) _exit(0);
  // The game's signal handlers and mask are its own: here each signal does what it does.
  for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  {
    SdlAudioOutput output(&steadyClockNanos);
    bool answered = false;
    for (;;) {
      const Nanos wake = output.nextWakeNanos();
      int timeoutMillis = -1;
      if (wake != kNever) {
        const Nanos left = std::max<Nanos>(wake - steadyClockNanos(), 0);
        timeoutMillis = static_cast<int>(std::min<Nanos>((left + 999'999) / 1'000'000, INT_MAX));
      }
      pollfd fd{socket, POLLIN, 0};
      const int ready = poll(&fd, 1, timeoutMillis);
      if (ready < 0 && errno != EINTR) break;
      if (ready > 0) {
        Request request;
        const ssize_t got = recv(socket, &request, sizeof request, 0);
        if (got != static_cast<ssize_t>(sizeof request)) break;  // let go, or the game is gone
        if (request.kind == Request::Kind::Started) {
          output.toneStarted(request.tone);
        } else {
          output.toneStopped(request.stopNanos);
        }
        if (!answered || !output.playing()) {
          answer(socket, output);
          answered = true;
          if (!output.playing()) break;
        }
      }
      // Its own device goes idle as the game's wait would let it go; the process stays for
      // the game to end it.
      const Nanos now = steadyClockNanos();
      if (now >= output.nextWakeNanos()) output.wake(now);
    }
  }
  _exit(0);
}

}  // namespace

SoundProcess::~SoundProcess() {
  if (pid_ != 0) end();
}

bool SoundProcess::goSilent(const std::string& problem) {
  problem_ = problem;
  playing_ = false;
  return false;
}

bool SoundProcess::start(const Tone& first) {
  if (!onlyThread()) {
    return goSilent("no sound: the game runs threads, it cannot start the sound's process");
  }
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) {
    return goSilent(std::string("no sound: ") + std::strerror(errno));
  }
  const pid_t game = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    close(pair[0]);
    runSoundProcess(pair[1], game);
  }
  close(pair[1]);
  if (pid < 0) {
    close(pair[0]);
    return goSilent(std::string("no sound: ") + std::strerror(errno));
  }
  socket_ = pair[0];
  pid_ = pid;
  const Request request{Request::Kind::Started, first, 0};
  if (!send(&request, sizeof request)) return false;
  // Its answer says whether the device is had, as taking it in this process would have.
  Answer said;
  ssize_t got = -1;
  do {
    got = recv(socket_, &said, sizeof said, 0);
  } while (got < 0 && errno == EINTR);
  if (got != static_cast<ssize_t>(sizeof said)) {
    end();
    return goSilent("no sound: the sound's process ended");
  }
  if (!said.playing) {
    end();
    return goSilent(said.problem);
  }
  release_.taken(said.lagNanos);
  return true;
}

bool SoundProcess::send(const void* message, std::size_t size) {
  Answer said;
  // A device that failed since said so, and the process ended.
  if (recv(socket_, &said, sizeof said, MSG_DONTWAIT) == static_cast<ssize_t>(sizeof said)) {
    end();
    return goSilent(said.problem);
  }
  if (::send(socket_, message, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) {
    end();
    return goSilent("sound stopped: the sound's process ended");
  }
  return true;
}

void SoundProcess::end() {
  close(socket_);
  socket_ = -1;
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = 0;
  release_.letGo();
}

void SoundProcess::toneStarted(const Tone& tone) {
  if (!playing_) return;
  if (pid_ == 0) {
    if (!start(tone)) return;
  } else {
    const Request request{Request::Kind::Started, tone, 0};
    if (!send(&request, sizeof request)) return;
  }
  release_.toneStarted(tone);
}

void SoundProcess::toneStopped(Nanos at) {
  if (!playing_ || pid_ == 0) return;
  release_.toneStopped(at);
  const Request request{Request::Kind::Stopped, {}, at};
  send(&request, sizeof request);
}

void SoundProcess::wake(Nanos now) {
  // What the device still holds plays out in the process before it ends.
  if (release_.wake(now, [] { return true; })) end();
}

}  // namespace zz
