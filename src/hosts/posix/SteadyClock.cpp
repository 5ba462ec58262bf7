/*
 * Reads the standard library's steady clock as a count of nanoseconds since its epoch.
 */
#include "hosts/posix/SteadyClock.h"

#include <chrono>

namespace zz {

Nanos steadyClockNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace zz
