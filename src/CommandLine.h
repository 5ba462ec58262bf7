#pragma once

#include <optional>

#include "app/AppSettings.h"

namespace zz {

// Reads the command line into `settings`. A status to leave with when there is nothing to run:
// 0 once the help or the version is shown, 2 after a usage error (one line on stderr).
std::optional<int> parseCommandLine(int argc, char** argv, AppSettings& settings);

}  // namespace zz
