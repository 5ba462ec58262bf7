#pragma once

#include <memory>

#include "hosts/pc/Opened.h"
#include "hosts/pc/PcHost.h"
#include "hosts/terminal/TerminalPlatform.h"

namespace zz {

// The game in the terminal it was started from: the kit's host loop on the terminal's platform.
class TerminalHost final : public PcHost {
 public:
  struct Options {
    bool steadyBlink = false;  // draw blinking cells steady
    int inputFd = 0;           // the terminal: standard input and output
    int outputFd = 1;
    ColorChoice colors = ColorChoice::Auto;
  };

  static Opened<std::unique_ptr<TerminalHost>> open(Options options);

  TerminalPlatform& terminal() { return terminal_; }

 private:
  TerminalHost(std::unique_ptr<TerminalPlatform> platform, bool steadyBlink);

  TerminalPlatform& terminal_;
};

}  // namespace zz
