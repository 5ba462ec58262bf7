#pragma once

#include <array>
#include <string>

namespace zz {

// The labels of the main menu: 0 ends the program, 1 to 8 are the categories (also their
// champions entries and word lists), 9 opens the rules. Texts in code page 437.
struct CategoryTable {
  static constexpr int kLabels = 10;
  std::array<std::string, kLabels> labels{};
};

}  // namespace zz
