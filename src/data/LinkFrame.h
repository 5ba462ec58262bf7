#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zz {

// A link's bytes: its body's length (LEB128), the body, and the CRC-32 of both (big-endian).
// A cut anywhere changes the length read or drops the check; a changed byte fails the check.
std::string framedLinkBytes(std::string_view body);

// The body's length at the front of framed bytes, and the bytes it takes: read on 64 bits
// whatever the machine's word, in its one shortest spelling of `mostBytes` bytes at most (no
// last group of 0 after another), else nothing.
struct FrameLength {
  std::uint64_t value = 0;
  std::size_t bytes = 0;
};
std::optional<FrameLength> readFrameLength(std::string_view bytes, std::size_t mostBytes);

// The body of framed bytes whose length and check hold, else nothing.
std::optional<std::string_view> unframedLinkBytes(std::string_view bytes,
                                                  std::size_t mostLengthBytes);

}  // namespace zz
