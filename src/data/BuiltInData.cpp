#include "data/BuiltInData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "data/RecordsText.h"

namespace zz {
namespace {

// The letters beyond ASCII that the records use, as written in records.txt and as stored.
struct StoredLetter {
  std::string_view utf8;
  std::uint8_t cp437 = 0;
};
constexpr std::array<StoredLetter, 2> kStoredLetters = {{{"è", 0x8A}, {"ù", 0x97}}};

// Every check below runs inside the compiler: a malformed line in records.txt stops the build
// at the throw that names its fault.
template <typename Put>
constexpr void putText(std::string_view text, Put& put) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.front());
    if (byte >= 0x20 && byte <= 0x7E) {
      put(byte);
      text.remove_prefix(1);
      continue;
    }
    bool known = false;
    for (const StoredLetter& letter : kStoredLetters) {
      if (text.starts_with(letter.utf8)) {
        put(letter.cp437);
        text.remove_prefix(letter.utf8.size());
        known = true;
        break;
      }
    }
    if (!known) throw std::logic_error("records.txt: a text holds a character with no stored form");
  }
}

constexpr std::uint16_t parseNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) throw std::logic_error("records.txt: bad record number");
  std::uint32_t number = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') throw std::logic_error("records.txt: bad record number");
    number = number * 10 + static_cast<std::uint32_t>(digit - '0');
  }
  // 0xFFFF is the end marker.
  if (number >= 0xFFFF) throw std::logic_error("records.txt: record number above 65534");
  return static_cast<std::uint16_t>(number);
}

// Hands every byte of the stored block to put, in order. Run twice: once to size the block,
// once to fill it.
template <typename Put>
constexpr void storeRecords(std::string_view lines, Put put) {
  std::int32_t previousNumber = -1;
  while (!lines.empty()) {
    const std::size_t lineEnd = lines.find('\n');
    const std::string_view line = lines.substr(0, lineEnd);
    lines.remove_prefix(lineEnd == std::string_view::npos ? lines.size() : lineEnd + 1);
    if (line.empty() || line.front() == '#') continue;

    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) throw std::logic_error("records.txt: line without a bar");
    const std::uint16_t number = parseNumber(line.substr(0, bar));
    if (number <= previousNumber) throw std::logic_error("records.txt: numbers must rise");
    previousNumber = number;

    put(static_cast<std::uint8_t>(number & 0xFF));
    put(static_cast<std::uint8_t>(number >> 8));
    putText(line.substr(bar + 1), put);
    put(std::uint8_t{0x00});
  }
  put(std::uint8_t{0xFF});
  put(std::uint8_t{0xFF});
  put(std::uint8_t{0x01});
}

constexpr std::size_t storedSize() {
  std::size_t size = 0;
  storeRecords(kRecordsText, [&size](std::uint8_t) { ++size; });
  return size;
}

constexpr auto kBlock = [] {
  std::array<std::uint8_t, storedSize()> block{};
  std::size_t next = 0;
  storeRecords(kRecordsText, [&](std::uint8_t byte) { block[next++] = byte; });
  return block;
}();

}  // namespace

std::span<const std::uint8_t> builtInBlock() {
  return kBlock;
}

}  // namespace zz
