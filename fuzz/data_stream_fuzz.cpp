// Builds a stream over arbitrary bytes and reads everything it will give, from the unset cursor
// and after seeking numbers taken from the input. Sanitizers catch any read outside the block;
// the checks below catch items that could only come from outside a record's text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>

#include "console/FatalStop.h"
#include "data/DataStream.h"

namespace {

constexpr std::size_t kSeeks = 8;

// Every successful read moves the cursor forward, so this ends within size reads.
void readToStop(zz::DataStream& stream, std::size_t size) {
  for (std::size_t reads = 0;; ++reads) {
    std::string item;
    try {
      item = stream.readItem();
    } catch (const zz::FatalStop&) {
      return;
    }
    if (reads > size || item.size() >= size || item.find('\0') != std::string::npos) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> block(data, size);
  try {
    zz::DataStream stream(block);
    readToStop(stream, size);
    for (std::size_t i = 0; i < kSeeks && 2 * i + 1 < size; ++i) {
      stream.seekRecord(static_cast<std::uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
      readToStop(stream, size);
    }
  } catch (const std::invalid_argument&) {
    // A refused block is a correct answer.
  }
  return 0;
}
