#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hosts/terminal/TerminalFeatures.h"

namespace zz {

// The questions asked of the terminal at the start, in one write: the keyboard protocol, the
// terminal's name and version (XTVERSION), whether it keeps RGB colours (an RGB colour set
// and asked back with DECRQSS, then reset; XTGETTCAP for RGB and Tc), whether its palette
// answers (OSC 4 for colour 6), and last the primary device attributes, which every terminal
// answers: their reply ends the wait.
std::string terminalProbeQuestions();

// Whether `reply` answers the last question: nothing more is coming.
bool endsTerminalProbe(std::string_view reply);

// What the replies (whole sequences, as the key decoder gives them) say of the terminal.
// `konsoleEnvironment`: KONSOLE_VERSION is set, a hint that counts only when the terminal
// answered and did not name itself.
TerminalFeatures terminalFeatures(const std::vector<std::string>& replies, bool konsoleEnvironment);

}  // namespace zz
