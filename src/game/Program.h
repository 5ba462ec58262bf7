#pragma once

#include "console/Host.h"
#include "game/GameDataSlot.h"

namespace zz {

// Runs the whole program on `host`: 0 when the player leaves through the menu, 1 after a
// fatal stop (its message left on the screen). Anything else the host throws goes through,
// HostClosed among them.
int runZiboZabo(Host& host);
// The same on the lists of `lists`, starting again on the lists offered to it each time the
// host's wait throws ListsOffered.
int runZiboZabo(Host& host, GameDataSlot& lists);

}  // namespace zz
