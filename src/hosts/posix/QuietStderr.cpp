/*
 * Points descriptor 2 at /dev/null and keeps a duplicate to restore it from.
 */
#include "hosts/posix/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace zz {

QuietStderr::QuietStderr() {
  std::fflush(stderr);
  savedStderr_ = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (savedStderr_ < 0 || nowhere < 0) {
    if (nowhere >= 0) close(nowhere);
    return;
  }
  dup2(nowhere, STDERR_FILENO);
  close(nowhere);
}

QuietStderr::~QuietStderr() {
  if (savedStderr_ < 0) return;
  // Flushed first, so text buffered while quiet does not reach the restored descriptor.
  std::fflush(stderr);
  dup2(savedStderr_, STDERR_FILENO);
  close(savedStderr_);
}

}  // namespace zz
