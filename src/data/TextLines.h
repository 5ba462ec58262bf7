#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "data/Complaint.h"

namespace zz {

// The rules a text file's bytes are read by, told from the bytes themselves.
enum class TextEncoding : std::uint8_t {
  Utf8,         // valid UTF-8, or any file that opens with UTF-8's byte order mark
  Utf16Le,      // opens with FF FE: Notepad's "Unicode"
  Utf16Be,      // opens with FE FF
  Windows1252,  // no byte order mark and not UTF-8: what Windows saves as plain text in France
};

// A line without its line end, numbered from 1 as the teacher's editor shows it. Where some of
// its bytes are no character under the file's rules, `unreadable` says why and what to do.
struct TextLine {
  int number = 0;
  std::u32string text;
  std::optional<Complaint> unreadable;
};

// A text file's lines, whatever editor saved it: UTF-8 with or without its byte order mark,
// UTF-16 either way round after its byte order mark, else Windows-1252. A line ends at LF,
// CR LF or a CR alone (old Macs). The bytes must outlive it.
class TextLines {
 public:
  explicit TextLines(std::span<const std::uint8_t> bytes);

  TextEncoding encoding() const { return encoding_; }

  // The next line; nothing past the last. The bytes after the last line end make a line.
  std::optional<TextLine> next();

 private:
  struct Unit {
    char32_t codePoint = 0;
    std::size_t length = 0;
    std::optional<Complaint> unreadable;
  };
  Unit unitAt(std::size_t at) const;
  Unit utf16UnitAt(std::size_t at) const;

  std::span<const std::uint8_t> bytes_;
  TextEncoding encoding_ = TextEncoding::Utf8;
  std::size_t at_ = 0;
  int number_ = 0;
};

}  // namespace zz
