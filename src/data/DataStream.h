#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zz {

// One record of the stream: its number and its text (code page 437, no 0x00 or 0x01 bytes).
struct DataRecord {
  std::uint16_t number = 0;
  std::string text;
};

// The game's built-in records as one read-only block, read item by item through a single read
// cursor. Reading past the end stops the program with FatalStop("Out of DATA"); a quoted item
// followed by anything but blanks and a comma or the end of its text, with "Syntax error".
class DataStream {
 public:
  // Checks the block: it must be a run of records (number, text, 0x00) closed by 0xFF 0xFF and
  // 0x01; otherwise std::invalid_argument with a message naming the fault. The block must
  // outlive the stream.
  explicit DataStream(std::span<const std::uint8_t> block);

  // Moves the cursor to the text of the first record numbered n or more, or to the end.
  void seekRecord(std::uint16_t n);
  // The next item (possibly empty); items run on from one record into the next.
  std::string readItem();

 private:
  std::span<const std::uint8_t> block_;
  std::size_t cursor_ = 0;
  bool cursorSet_ = false;
};

}  // namespace zz
