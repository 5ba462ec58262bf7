#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace zz::testing {

// Whether a library whose file's name holds `name` is mapped into this process at this moment.
inline bool libraryMapped(std::string_view name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(name) != std::string::npos) return true;
  }
  return false;
}

inline bool sdlMapped() {
  return libraryMapped("libSDL2");
}

}  // namespace zz::testing
