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
  if (!taken_.empty()) taker_ = std::thread([this] { take(); });
}

WindowSignals::~WindowSignals() {
  stop();
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void WindowSignals::start(std::function<void()> wake) {
  wake_ = std::move(wake);
  // A request taken from here on is the event loop's; one taken before has ended the process.
  started_ = true;
  if (const int first = received_.load(); first != 0) wake_();
}

void WindowSignals::stop() {
  if (!taker_.joinable()) return;
  stopping_ = true;
  // Any request of the set wakes it; queued to that thread alone by this process, it is told
  // from one of the world's.
  pthread_sigqueue(taker_.native_handle(), taken_.front(), sigval{});
  taker_.join();
}

namespace {

// Ends the process by `signal`'s default action, from the taker's thread.
[[noreturn]] void endNow(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, nullptr);
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  pthread_kill(pthread_self(), signal);
  _exit(128 + signal);  // a signal whose default leaves the process running: gone all the same
}

}  // namespace

void WindowSignals::take() {
  int late = 0;  // a request taken while stopping
  for (;;) {
    siginfo_t info{};
    const int signal = sigwaitinfo(&set_, &info);
    if (signal < 0) continue;  // EINTR: a stop or a continue
    if (stopping_) {
      const bool ours = info.si_code == SI_QUEUE && info.si_pid == getpid();
      if (!ours) {
        if (late == 0 && asksToEnd(info, getpid())) late = signal;
        continue;
      }
      // Sent again only now, or this very wait would take it back.
      if (late != 0) kill(getpid(), late);
      return;
    }
    if (!asksToEnd(info, getpid())) continue;  // the kernel's answer to a write of ours
    if (!started_) endNow(signal);
    int none = 0;
    received_.compare_exchange_strong(none, signal);
    if (started_) wake_();
  }
}

}  // namespace zz
