#pragma once

#include <memory>

#include "hosts/pc/Opened.h"
#include "hosts/pc/PcHost.h"

namespace zz {

// The game in a desktop window: the kit's host loop on the window's platform.
class SdlWindowHost final : public PcHost {
 public:
  struct Options {
    bool steadyBlink = false;
  };

  static Opened<std::unique_ptr<SdlWindowHost>> open(Options options);

 private:
  using PcHost::PcHost;
};

}  // namespace zz
