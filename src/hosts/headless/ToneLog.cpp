#include "hosts/headless/ToneLog.h"

namespace zz {

void ToneLog::toneStopped(Nanos at) {
  // Only a tone still sounding at `at` is cut: one that ended before was heard whole.
  if (!tones_.empty() && tones_.back().stoppedAt == kNever && tones_.back().tone.endNanos > at) {
    tones_.back().stoppedAt = at;
  }
}

}  // namespace zz
