#pragma once

#include <sys/types.h>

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

// Whether a request to end, taken with its `info`, asks the run of process `self` to end.
// SIGXFSZ that the kernel raises for a write of the process itself past its file-size limit
// (its sender the process's own pid, or no process at all) does not: the write fails with
// EFBIG, which the writer handles (the recording says it is incomplete; the sound library's
// client truncating its shared memory under a limit goes on without). One that another process
// sends does, as every other request.
inline bool asksToEnd(const siginfo_t& info, pid_t self) {
  if (info.si_signo != SIGXFSZ) return true;
  const bool sent = info.si_code == SI_USER || info.si_code == SI_QUEUE || info.si_code == SI_TKILL;
  return sent && info.si_pid != self;
}

}  // namespace zz
