#pragma once

#include <vector>

#include "console/Nanos.h"
#include "hosts/terminal/KeyDecoder.h"
#include "hosts/terminal/TerminalFeatures.h"
#include "hosts/terminal/TerminalSession.h"

namespace zz {

// Asks the terminal what it is (TerminalProbe.h) and reads its answers until the device
// attributes come or `timeoutNanos` has passed, so a terminal that does not answer costs only
// that. Keys typed meanwhile go through `decoder` into `keys`, for the game.
TerminalFeatures askTerminal(const TerminalSession& session, KeyDecoder& decoder,
                             std::vector<KeyEvent>& keys, Nanos timeoutNanos,
                             bool konsoleEnvironment);

}  // namespace zz
