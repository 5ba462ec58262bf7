/*
 * Opens the platform first and hands its failure on, so a host is built and started only around an
 * open terminal.
 */
#include "hosts/terminal/TerminalHost.h"

#include <utility>

namespace zz {

Opened<std::unique_ptr<TerminalHost>> TerminalHost::open(Options options) {
  auto platform = TerminalPlatform::open(
      {.inputFd = options.inputFd, .outputFd = options.outputFd, .colors = options.colors});
  if (!platform) return OpenFailure{platform.failure()};
  std::unique_ptr<TerminalHost> host(new TerminalHost(std::move(*platform), options.steadyBlink));
  host->start();
  return host;
}

// The base takes the platform before terminal_ is set, so the reference is read back from it, not
// from the moved-from pointer.
TerminalHost::TerminalHost(std::unique_ptr<TerminalPlatform> platform, bool steadyBlink)
    : PcHost(std::move(platform), {.steadyBlink = steadyBlink}),
      terminal_(static_cast<TerminalPlatform&>(PcHost::platform())) {}

}  // namespace zz
