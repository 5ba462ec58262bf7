#include "hosts/web/WebHost.h"

#include <memory>

namespace zz {

// A tab has nothing to quit to: no Ctrl+C gesture there.
WebHost::WebHost()
    : PcHost(std::make_unique<PagePlatform>(), {.quitGesture = false}),
      page_(static_cast<PagePlatform&>(platform())) {}

void WebHost::toneStarted(const Tone& tone) {
  ++tonesStarted_;
  lastToneEndNanos_ = tone.endNanos;
  PcHost::toneStarted(tone);
}

}  // namespace zz
