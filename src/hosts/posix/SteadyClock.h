#pragma once

#include "console/Nanos.h"

namespace zz {

// The one clock of a real run: monotonic nanoseconds, safe to call from any thread. `main`
// hands it to the host and to the sound, so their times agree by construction.
Nanos steadyClockNanos();

}  // namespace zz
