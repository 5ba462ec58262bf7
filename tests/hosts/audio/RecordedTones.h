#pragma once

#include <ostream>
#include <vector>

#include "hosts/headless/HeadlessHost.h"

namespace zz {

// Writes, as a WAV stream, what a headless run's tones sound like from `startNanos` to
// `endNanos` on its virtual clock: the same recording a player's run would give.
void recordTones(const std::vector<HeadlessHost::ToneRecord>& tones, Nanos startNanos,
                 Nanos endNanos, std::ostream& wav);

}  // namespace zz
