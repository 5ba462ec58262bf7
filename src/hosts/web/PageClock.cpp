#include "hosts/web/PageClock.h"

#include <emscripten.h>

namespace zz {

Nanos pageClockNanos() {
  // performance.now() in milliseconds, to the microsecond or finer.
  return static_cast<Nanos>(emscripten_get_now() * 1e6);
}

}  // namespace zz
