#include "data/DataStream.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "console/FatalStop.h"

namespace zz {
namespace {

constexpr std::uint16_t kEndMarker = 0xFFFF;
constexpr std::uint8_t kTerminator = 0x00;
constexpr std::uint8_t kEndByte = 0x01;
constexpr std::uint8_t kComma = 0x2C;
constexpr std::uint8_t kQuote = 0x22;
constexpr std::size_t kNumberBytes = 2;

bool isBlank(std::uint8_t c) {
  return c == 0x20 || c == 0x09 || c == 0x0A;
}

std::uint16_t numberAt(std::span<const std::uint8_t> block, std::size_t at) {
  return static_cast<std::uint16_t>(block[at] | (block[at + 1] << 8));
}

std::string offsetText(std::size_t at) {
  return "at byte " + std::to_string(at);
}

// Walks the records once so that the readers below can rely on every text ending in a
// terminator and on the block ending in the end marker and the end byte.
void checkBlock(std::span<const std::uint8_t> block) {
  std::size_t at = 0;
  while (true) {
    if (block.size() - at < kNumberBytes) {
      throw std::invalid_argument("data block: ends " + offsetText(block.size()) +
                                  " without the end marker 0xFF 0xFF");
    }
    if (numberAt(block, at) == kEndMarker) break;
    const auto text = block.begin() + static_cast<std::ptrdiff_t>(at + kNumberBytes);
    const auto terminator = std::find(text, block.end(), kTerminator);
    if (terminator == block.end()) {
      throw std::invalid_argument("data block: the text of record " +
                                  std::to_string(numberAt(block, at)) + " " + offsetText(at) +
                                  " has no 0x00 terminator");
    }
    at = static_cast<std::size_t>(terminator - block.begin()) + 1;
  }
  const std::size_t endByte = at + kNumberBytes;
  if (endByte >= block.size() || block[endByte] != kEndByte) {
    throw std::invalid_argument("data block: the end marker " + offsetText(at) +
                                " is not followed by the end byte 0x01");
  }
  if (endByte + 1 != block.size()) {
    throw std::invalid_argument("data block: " + std::to_string(block.size() - endByte - 1) +
                                " bytes follow the end byte " + offsetText(endByte));
  }
}

}  // namespace

DataStream::DataStream(std::span<const std::uint8_t> block) : block_(block) {
  checkBlock(block_);
}

void DataStream::seekRecord(std::uint16_t n) {
  // The end marker's number is never below n, so the walk stops there at the latest, with the
  // cursor on the end byte.
  std::size_t at = 0;
  while (n > numberAt(block_, at)) {
    const auto text = block_.begin() + static_cast<std::ptrdiff_t>(at + kNumberBytes);
    at = static_cast<std::size_t>(std::find(text, block_.end(), kTerminator) - block_.begin()) + 1;
  }
  cursor_ = at + kNumberBytes;
  cursorSet_ = true;
}

std::string DataStream::readItem() {
  if (!cursorSet_) seekRecord(0);
  while (isBlank(block_[cursor_])) ++cursor_;
  if (cursor_ == block_.size() - 1) throw FatalStop("Out of DATA");

  std::size_t begin = cursor_;
  std::size_t end = cursor_;
  if (block_[cursor_] == kQuote) {
    begin = end = cursor_ + 1;
    while (block_[end] != kQuote && block_[end] != kTerminator) ++end;
    cursor_ = block_[end] == kQuote ? end + 1 : end;
    while (isBlank(block_[cursor_])) ++cursor_;
    if (block_[cursor_] != kComma && block_[cursor_] != kTerminator) {
      throw FatalStop("Syntax error");
    }
  } else {
    while (block_[cursor_] != kComma && block_[cursor_] != kTerminator) ++cursor_;
    end = cursor_;
    while (end > begin && block_[end - 1] == 0x20) --end;
  }
  std::string item(block_.begin() + static_cast<std::ptrdiff_t>(begin),
                   block_.begin() + static_cast<std::ptrdiff_t>(end));

  // Past a comma the next item is in the same record; past a terminator it is in the next
  // record's text, or the cursor lands on the end byte after the last record.
  cursor_ += block_[cursor_] == kComma ? 1 : 1 + kNumberBytes;
  return item;
}

}  // namespace zz
