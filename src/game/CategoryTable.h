#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zz {

// The labels of the main menu: 0 ends the program, 1 to 8 are the categories (also their
// champions entries and word lists), 9 opens the rules. Texts in code page 437. A run on fewer
// than eight lists leaves the labels of the missing categories empty.
struct CategoryTable {
  static constexpr int kLabels = 10;
  std::array<std::string, kLabels> labels{};
  // The first record of each category's list, by menu choice.
  std::array<std::uint16_t, kLabels> wordListStart{};

  bool offers(int choice) const { return !labels[choice].empty(); }
};

}  // namespace zz
