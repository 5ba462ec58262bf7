#pragma once

#include <cstdlib>
#include <string>

namespace zz {

// Whether `program` is installed, as the shell finds it: tests that need it skip without it.
inline bool onPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace zz
