/*
 * Arms on Ctrl+C; a press at or after the deadline arms afresh instead of ending.
 */
#include "hosts/pc/QuitGesture.h"

namespace zz {

bool QuitGesture::keyTyped(KeyStroke key, Nanos now) {
  if (key != characterKey(3)) return false;
  if (armedUntil_ && now < *armedUntil_) {
    armedUntil_.reset();
    return true;
  }
  armedUntil_ = now + kWithinNanos;
  return false;
}

}  // namespace zz
