#pragma once

#include <string>

namespace zz {

// Why a line of a word file cannot be played, in French and in English, saying what to change.
struct Complaint {
  std::string french;
  std::string english;

  friend bool operator==(const Complaint&, const Complaint&) = default;
};

}  // namespace zz
