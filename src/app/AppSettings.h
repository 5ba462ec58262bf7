#pragma once

#include <string>

namespace zz {

// What a run is asked for: by the command line, or by a test.
struct AppSettings {
  // The host by its name in the host table ("terminal", "window"); empty: the first that can
  // run here.
  std::string host{};
  bool steady = false;
  bool mute = false;
  std::string recordSound{};
  // The terminal's colours: "truecolor", "256", "16", or "auto" to go by what it says.
  std::string colors = "auto";
  // A file of word lists to play in place of the built-in ones, or only to check.
  std::string words{};
  std::string checkWords{};
};

}  // namespace zz
