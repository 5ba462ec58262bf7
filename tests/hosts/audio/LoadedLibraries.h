#pragma once

#include <fstream>
#include <string>

namespace zz::testing {

// Whether libSDL2 is mapped into this process at this moment.
inline bool sdlMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find("libSDL2") != std::string::npos) return true;
  }
  return false;
}

}  // namespace zz::testing
