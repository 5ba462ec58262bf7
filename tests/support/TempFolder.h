#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zz {

// A folder of the test's own under the system's temporary folder, named `prefix` and a unique
// ending (ctest runs the tests side by side), removed with all it holds when the test is done,
// however it ends.
class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace zz
