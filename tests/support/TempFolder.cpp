/*
 * mkdtemp picks the unique name and creates the folder in one step; the destructor removes the
 * tree and drops any error.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace zz {

TempFolder::TempFolder(std::string_view prefix) {
  std::string name = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
  // The X's are replaced in place, so name becomes the real path.
  if (mkdtemp(name.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + name);
  }
  path_ = name;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace zz
