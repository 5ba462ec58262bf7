#pragma once

#include <cstdint>
#include <string_view>

namespace zz {

// The CRC-32 of zlib and PNG (polynomial 0xEDB88320, reflected), which a word link ends with.
std::uint32_t crc32(std::string_view bytes);

}  // namespace zz
