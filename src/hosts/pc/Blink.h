#pragma once

#include "console/Nanos.h"

namespace zz {

// Blinking cells are shown for 16 frames and hidden for 16 at the PC's 70 Hz; the phases are
// counted from time 0 of the host's clock.
inline constexpr Nanos kBlinkPhaseNanos = 1'000'000'000LL * 16 / 70;

// Whether blinking cells are in their shown phase at `now`; always, when blinking is drawn
// steady.
bool blinkShown(Nanos now, bool steady);
// The first time after `now` at which the phase changes.
Nanos nextBlinkChange(Nanos now);

}  // namespace zz
