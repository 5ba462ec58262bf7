#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zz {

// The whole of a file, byte for byte; empty where there is none.
inline std::string fileContents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace zz
