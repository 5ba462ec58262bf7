#pragma once

#include <csignal>
#include <vector>

namespace zz {

// The requests to end the process: every signal whose default action ends it, bar the crashes
// (faults of the process itself, which keep their default). A host takes them in its wait and
// ends the run with HostClosed{signal}, so that the sound is finished and the display given
// back before the process dies of the same signal.
inline std::vector<int> endRequestSignals() {
  std::vector<int> signals{
      SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT,   SIGPIPE, SIGXFSZ, SIGXCPU,
      SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPOLL,
#ifdef SIGSTKFLT
      SIGSTKFLT,
#endif
#ifdef SIGPWR
      SIGPWR,
#endif
  };
#ifdef SIGRTMIN
  // The real-time signals end the process by default too.
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
#endif
  return signals;
}

}  // namespace zz
