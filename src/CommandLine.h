#pragma once

#include <optional>
#include <string>

#include "hosts/terminal/TerminalColors.h"

namespace zz {

// Where the game is played: a window, the terminal, or as the way it was started suggests.
enum class Display { Auto, Window, Terminal };

// What the command line asks of a run.
struct Settings {
  bool steady = false;
  bool mute = false;
  std::string recordSound;
  ColorChoice colors = ColorChoice::Auto;
  Display display = Display::Auto;
  // A file of word lists to play in place of the built-in ones, or only to check.
  std::string words;
  std::string checkWords;
};

// Reads the command line into `settings`. A status to leave with when there is nothing to run:
// 0 once the help or the version is shown, 2 after a usage error (one line on stderr).
std::optional<int> parseCommandLine(int argc, char** argv, Settings& settings);

}  // namespace zz
