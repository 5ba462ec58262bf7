/*
 * Wraps a link's body between its length and a check, and unwraps it by splitting off the check
 * first, then reading the length, and giving the body only when both agree.
 */
#include "data/LinkFrame.h"

#include "data/Crc32.h"

namespace zz {
namespace {

constexpr std::size_t kCheckBytes = 4;

}  // namespace

std::string framedLinkBytes(std::string_view body) {
  std::string bytes;
  std::size_t length = body.size();
  // Low seven bits first, with 0x80 set while more follow: a length of 300 becomes AC 02.
  for (; length > 0x7F; length >>= 7) bytes += static_cast<char>((length & 0x7F) | 0x80);
  bytes += static_cast<char>(length);
  bytes += body;
  const std::uint32_t check = crc32(bytes);
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(check >> shift);
  return bytes;
}

std::optional<FrameLength> readFrameLength(std::string_view bytes, std::size_t mostBytes) {
  FrameLength length;
  for (std::size_t at = 0; at < bytes.size() && at < mostBytes; ++at) {
    const auto byte = static_cast<std::uint8_t>(bytes[at]);
    // mostBytes must be 10 at most: the tenth byte shifts by 63, and an eleventh would shift past
    // the 64 bits.
    length.value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * at);
    if ((byte & 0x80) == 0) {
      if (at > 0 && byte == 0) return std::nullopt;  // overlong: a 0 group spelt for nothing
      length.bytes = at + 1;
      return length;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> unframedLinkBytes(std::string_view bytes,
                                                  std::size_t mostLengthBytes) {
  // Under four bytes the subtraction below would wrap round.
  if (bytes.size() < kCheckBytes) return std::nullopt;
  const std::string_view checked = bytes.substr(0, bytes.size() - kCheckBytes);
  std::uint32_t check = 0;
  for (std::size_t k = checked.size(); k < bytes.size(); ++k) {
    check = (check << 8) | static_cast<std::uint8_t>(bytes[k]);
  }
  const std::optional<FrameLength> length = readFrameLength(checked, mostLengthBytes);
  if (!length || crc32(checked) != check || length->value != checked.size() - length->bytes) {
    return std::nullopt;
  }
  // The view points into the caller's bytes, which must outlive it.
  return checked.substr(length->bytes);
}

}  // namespace zz
