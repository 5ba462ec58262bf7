#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "app/AppSettings.h"
#include "console/Host.h"
#include "hosts/pc/Opened.h"
#include "hosts/pc/PcHost.h"

namespace zz {

// A host as the app runs it: the game's seam, and the kit's host loop behind it where the host
// is a real display (the tests' headless host has none), which the app gives its sound and
// its dropped files.
struct AppHost {
  std::shared_ptr<Host> host;
  PcHost* loop = nullptr;
};

// One way to play: its name (as --window and --terminal choose it), whether it can run here,
// and how it opens.
struct HostEntry {
  std::string_view name;
  std::function<bool()> canRunHere;
  std::function<Opened<AppHost>(const AppSettings&)> open;
};

// The hosts of this program, in the order tried when none is asked for: the terminal it was
// started from, then a window on the display there is.
std::span<const HostEntry> nativeHosts();

// The host `settings` asks for, or the first of `hosts` that can run here.
Opened<AppHost> openHost(std::span<const HostEntry> hosts, const AppSettings& settings);

}  // namespace zz
