/*
 * Computes the checksum bit by bit, without a lookup table.
 */
#include "data/Crc32.h"

namespace zz {

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= static_cast<std::uint8_t>(byte);
    // A low bit of 1 negates to all ones, selecting the polynomial; 0 selects nothing.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

}  // namespace zz
