#include "hosts/sdl/WindowSignals.h"

#include <pthread.h>
#include <unistd.h>

#include "hosts/posix/EndRequests.h"

namespace zz {

WindowSignals::WindowSignals() {
  sigemptyset(&set_);
  for (const int signal : endRequestSignals()) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    if (current.sa_handler == SIG_IGN) continue;
    sigaddset(&set_, signal);
    taken_.push_back(signal);
  }
  pthread_sigmask(SIG_BLOCK, &set_, &previousMask_);
}

WindowSignals::~WindowSignals() {
  stop();
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void WindowSignals::start(std::function<void()> wake) {
  if (taker_.joinable() || taken_.empty()) return;
  wake_ = std::move(wake);
  taker_ = std::thread([this] { take(); });
}

void WindowSignals::stop() {
  if (!taker_.joinable()) return;
  stopping_ = true;
  // Any request of the set wakes it; queued to that thread alone by this process, it is told
  // from one of the world's.
  pthread_sigqueue(taker_.native_handle(), taken_.front(), sigval{});
  taker_.join();
}

void WindowSignals::take() {
  int late = 0;  // a request taken while stopping
  for (;;) {
    siginfo_t info{};
    const int signal = sigwaitinfo(&set_, &info);
    if (signal < 0) continue;  // EINTR: a stop or a continue
    if (stopping_) {
      const bool ours = info.si_code == SI_QUEUE && info.si_pid == getpid();
      if (!ours) {
        if (late == 0) late = signal;
        continue;
      }
      // Sent again only now, or this very wait would take it back.
      if (late != 0) kill(getpid(), late);
      return;
    }
    int none = 0;
    received_.compare_exchange_strong(none, signal);
    wake_();
  }
}

}  // namespace zz
