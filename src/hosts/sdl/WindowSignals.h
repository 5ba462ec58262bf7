#pragma once

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>
#include <vector>

namespace zz {

// The requests to end the process (endRequestSignals), for a window whose event loop sleeps in
// SDL, which cannot also watch a signal pipe. They are blocked in the game's thread before SDL
// starts, so every thread SDL starts leaves them too, and one thread of ours takes them with
// sigwaitinfo, keeps the first and wakes the event loop; a thread blocked there costs nothing.
// Until the window's event loop takes them over (start), a request ends the process at once,
// by its default action: the window may take long to open (a busy window manager, one that
// never maps it), and nothing is to be finished before it is open. From then on one taken is
// never acted on here: the game's thread ends the run on it.
class WindowSignals {
 public:
  // Blocks the requests to end in the calling thread, bar those ignored at start (nohup, a
  // background job), which stay ignored, and starts the taker. To be made before SDL starts
  // any thread.
  WindowSignals();
  // Stops the taker and gives the thread its mask back: a request still blocked is then
  // delivered, with its default action.
  ~WindowSignals();
  WindowSignals(const WindowSignals&) = delete;
  WindowSignals& operator=(const WindowSignals&) = delete;

  // Hands the requests to the event loop: the taker keeps the first and calls `wake` (from its
  // own thread) after each one.
  void start(std::function<void()> wake);
  // Stops the taker; a request it takes meanwhile is sent to the process again, to be
  // delivered when the mask is given back.
  void stop();
  // The first request taken, or 0.
  int received() const { return received_.load(); }

 private:
  void take();

  std::vector<int> taken_;
  sigset_t set_{};
  sigset_t previousMask_{};
  std::function<void()> wake_;
  std::thread taker_;
  std::atomic<int> received_{0};
  std::atomic<bool> started_{false};
  std::atomic<bool> stopping_{false};
};

}  // namespace zz
