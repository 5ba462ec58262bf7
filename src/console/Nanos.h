#pragma once

#include <cstdint>

namespace zz {

// Time on the host's clock, in nanoseconds from an arbitrary origin.
using Nanos = std::int64_t;
inline constexpr Nanos kNever = INT64_MAX;

}  // namespace zz
