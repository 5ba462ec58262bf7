#pragma once

#include <span>

#include "app/AppSettings.h"
#include "app/HostTable.h"

namespace zz {

// How a run ended: the status to leave with, or the signal to die of (0: none).
struct AppEnd {
  int status = 0;
  int signal = 0;
};

// The whole program as the command line asked for it: a word file checked, or the game played
// on the host chosen from `hosts`, with its sound, its recording and its word files. Errors
// and notes go to stderr; a check's report to stdout.
AppEnd runApp(const AppSettings& settings, std::span<const HostEntry> hosts = nativeHosts());

}  // namespace zz
