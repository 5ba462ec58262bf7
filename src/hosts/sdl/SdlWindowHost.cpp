#include "hosts/sdl/SdlWindowHost.h"

#include <utility>

#include "hosts/sdl/WindowPlatform.h"

namespace zz {

Opened<std::unique_ptr<SdlWindowHost>> SdlWindowHost::open(Options options) {
  auto platform = WindowPlatform::open();
  if (!platform) return OpenFailure{platform.failure()};
  std::unique_ptr<SdlWindowHost> host(
      new SdlWindowHost(std::move(*platform), {.steadyBlink = options.steadyBlink}));
  host->start();
  return host;
}

}  // namespace zz
