#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace zz {

// Where a recording's bytes go: written in order from a position, which can be moved where
// the sink can seek (a file) and not where it cannot (a pipe, a terminal).
class ByteSink {
 public:
  enum class From : std::uint8_t { Start, Here, End };

  virtual ~ByteSink() = default;
  // Writes `bytes` at the position; false when not all of them went in.
  virtual bool write(std::span<const char> bytes) = 0;
  // Moves the position by `offset` from the start, the position or the end, and says where it
  // is then; nothing where the sink cannot move so (the position is left as it was).
  virtual std::optional<std::int64_t> seek(std::int64_t offset, From from) = 0;
};

}  // namespace zz
