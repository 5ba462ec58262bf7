#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/GameData.h"
#include "data/WordFile.h"
#include "data/WordLink.h"

namespace zz {

inline std::vector<std::uint8_t> bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

// The lists a word file's text gives; none is a test's fault.
inline GameData listsOf(std::string_view text) {
  WordFile file = readWordFile(bytesOf(text));
  EXPECT_TRUE(file.data.has_value()) << text;
  return file.data.value_or(GameData{});
}

// The lists a link gives, or nothing where it is refused.
inline std::optional<GameData> listsFromLink(std::string_view fragment) {
  const LinkedFile file = readWordLink(fragment);
  if (file.fault != LinkFault::kNone) return std::nullopt;
  return readWordFile(bytesOf(file.bytes)).data;
}

}  // namespace zz
