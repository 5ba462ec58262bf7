#pragma once

#include <array>
#include <string>

namespace zz {

struct ChampionEntry {
  std::string name;  // 0 to 10 characters, code page 437
  int bestScore = 0;

  friend bool operator==(const ChampionEntry&, const ChampionEntry&) = default;
};

// The day's best score and its holder for each category 1 to 8; it lasts as long as the
// program runs.
class ChampionTable {
 public:
  static constexpr int kCategories = 8;

  ChampionEntry& entry(int category) { return entries_[category - 1]; }
  const ChampionEntry& entry(int category) const { return entries_[category - 1]; }

  friend bool operator==(const ChampionTable&, const ChampionTable&) = default;

 private:
  std::array<ChampionEntry, kCategories> entries_{};
};

}  // namespace zz
