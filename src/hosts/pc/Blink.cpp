/*
 * Divides clock time into numbered phases: even ones show, odd ones hide.
 */
#include "hosts/pc/Blink.h"

namespace zz {

bool blinkShown(Nanos now, bool steady) {
  return steady || (now / kBlinkPhaseNanos) % 2 == 0;
}

Nanos nextBlinkChange(Nanos now) {
  return (now / kBlinkPhaseNanos + 1) * kBlinkPhaseNanos;
}

}  // namespace zz
