#pragma once

#include "console/Host.h"

namespace zz {

// Runs the whole program on `host`: 0 when the player leaves through the menu, 1 after a
// fatal stop (its message left on the screen). Anything else the host throws goes through,
// HostClosed among them.
int runZiboZabo(Host& host);

}  // namespace zz
