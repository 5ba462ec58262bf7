// Requests to end the process reach the window's wait as HostClosed{signal}, with SDL's own
// signal handling off, whatever thread the world's signal lands on.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "LoadedSdl.h"
#include "hosts/sdl/SdlWindowHost.h"
#include "hosts/sdl/WindowSignals.h"
#include "support/KeyRecorder.h"

namespace zz {
namespace {

// The signal `host`'s wait ended by, once `signal` was sent to the process; 0 when it went to
// its deadline (a fail-safe where it is not meant to be reached).
int endedBy(SdlWindowHost& host, int signal, Nanos waitNanos = 10'000'000'000) {
  kill(getpid(), signal);
  KeyRecorder keys;
  try {
    host.wait(host.now() + waitNanos, true, keys);
  } catch (const HostClosed& closed) {
    return closed.signal;
  }
  return 0;
}

sigset_t currentMask() {
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  return mask;
}

TEST(WindowSignalsTest, EveryRequestToEndEndsTheWaitWithItsSignal) {
  // SIGTERM and SIGINT are the two SDL would turn into a closed window (signal 0).
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM,
                           static_cast<int>(SIGRTMIN), static_cast<int>(SIGRTMAX)}) {
    SCOPED_TRACE(signal);
    std::signal(signal, SIG_DFL);
    std::string error;
    auto host = openWindowHost({}, error);
    if (!host) GTEST_SKIP() << error;
    host->present(Screen());
    ASSERT_EQ(endedBy(*host, signal), signal);
  }
}

TEST(WindowSignalsTest, ARequestEndsTheWaitOnAFatalStopsMessage) {
  std::signal(SIGTERM, SIG_DFL);
  std::string error;
  auto host = openWindowHost({}, error);
  if (!host) GTEST_SKIP() << error;
  host->present(Screen());
  kill(getpid(), SIGTERM);
  try {
    host->programEnded(ProgramEnd::FatalStop, "*Break*");
    FAIL() << "the message stayed up after the request";
  } catch (const HostClosed& closed) {
    EXPECT_EQ(closed.signal, SIGTERM);
  }
}

TEST(WindowSignalsTest, ARequestIgnoredAtTheStartStaysIgnored) {
  std::signal(SIGUSR2, SIG_IGN);
  std::string error;
  auto host = openWindowHost({}, error);
  if (!host) GTEST_SKIP() << error;
  EXPECT_EQ(endedBy(*host, SIGUSR2, 100'000'000), 0);
  std::signal(SIGUSR2, SIG_DFL);
}

// The window may take long to open (a window manager that never maps it): the requests are
// held from before SDL starts, yet each ends the process at once until the event loop takes
// them over.
TEST(WindowSignalsTest, ARequestWhileTheWindowOpensEndsTheProcessAtOnce) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(signal, SIG_DFL);
      const WindowSignals held;  // as the window's open makes them, never started
      kill(getpid(), signal);
      sleep(10);  // the window still opening; a fail-safe, never reached when it works
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
  }
}

TEST(WindowSignalsTest, TheMaskIsGivenBackAndCrashesAreNeverHeld) {
  const sigset_t before = currentMask();
  {
    std::string error;
    auto host = openWindowHost({}, error);
    if (!host) GTEST_SKIP() << error;
    const sigset_t open = currentMask();
    EXPECT_EQ(sigismember(&open, SIGTERM), 1);
    for (const int crash : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP}) {
      EXPECT_EQ(sigismember(&open, crash), 0) << crash;
    }
  }
  const sigset_t after = currentMask();
  for (int signal = 1; signal < NSIG; ++signal) {
    EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << signal;
  }
}

}  // namespace
}  // namespace zz
