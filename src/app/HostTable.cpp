/*
 * Holds the table of native hosts and opens one entry of a given table. The first entry that
 * matches settles the matter: if its opening fails, that failure is returned and no later entry is
 * tried.
 */
#include "app/HostTable.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "hosts/sdl/SdlWindowHost.h"
#include "hosts/terminal/TerminalHost.h"

namespace zz {
namespace {

// Both ends count: with output sent to a file, the terminal is passed over and the window gets its
// turn.
bool inTerminal() {
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

// A variable set but empty counts as no display. No connection is tried, so opening the window may
// still fail.
bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// --colors as the terminal takes it; the command line allows no other word.
ColorChoice colorChoice(const std::string& colors) {
  return colors == "truecolor" ? ColorChoice::TrueColor
         : colors == "256"     ? ColorChoice::Indexed256
         : colors == "16"      ? ColorChoice::Ansi16
                               : ColorChoice::Auto;
}

template <typename ConcreteHost>
Opened<AppHost> asAppHost(Opened<std::unique_ptr<ConcreteHost>> opened) {
  if (!opened) return OpenFailure{opened.failure()};
  // Taken before the move below, which empties the unique_ptr. It owns nothing and stays valid
  // only while `host` keeps the object alive.
  PcHost* loop = opened->get();
  return AppHost{.host = std::shared_ptr<Host>(std::move(*opened)), .loop = loop};
}

const HostEntry kNativeHosts[] = {
    {.name = "terminal",
     .canRunHere = inTerminal,
     .open =
         [](const AppSettings& settings) {
           return asAppHost(TerminalHost::open(
               {.steadyBlink = settings.steady, .colors = colorChoice(settings.colors)}));
         }},
    {.name = "window",
     .canRunHere = hasDisplay,
     .open =
         [](const AppSettings& settings) {
           return asAppHost(SdlWindowHost::open({.steadyBlink = settings.steady}));
         }},
};

}  // namespace

std::span<const HostEntry> nativeHosts() {
  return kNativeHosts;
}

Opened<AppHost> openHost(std::span<const HostEntry> hosts, const AppSettings& settings) {
  for (const HostEntry& entry : hosts) {
    // A host asked for by name is opened without canRunHere(), so its own failure is what gets
    // reported.
    if (settings.host.empty() ? entry.canRunHere() : entry.name == settings.host) {
      return entry.open(settings);
    }
  }
  if (!settings.host.empty()) return OpenFailure{"no such way to play: " + settings.host};
  return OpenFailure{
      "standard input and output must be a terminal, or a display be there for a window"};
}

}  // namespace zz
