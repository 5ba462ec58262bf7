#pragma once

#include "console/Nanos.h"

namespace zz {

// The page's one clock: the browser's monotonic time, in nanoseconds. The host and the sound
// both read it, so their times agree by construction.
Nanos pageClockNanos();

}  // namespace zz
