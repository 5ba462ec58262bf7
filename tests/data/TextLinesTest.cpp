// A text file's lines as editors save them: the rules the bytes are read by, each line
// numbered as the editor shows it, and what no rule can read kept as a fault of its line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/Utf8.h"
#include "data/TextLines.h"
#include "support/Utf16Text.h"

namespace zz {
namespace {

struct Read {
  TextEncoding encoding = TextEncoding::Utf8;
  std::vector<std::string> lines;  // "number:text", then " !why" where it cannot be read
};

Read readLines(const std::string& bytes) {
  TextLines lines({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  Read read{lines.encoding(), {}};
  while (const std::optional<TextLine> line = lines.next()) {
    std::string shown = std::to_string(line->number) + ":";
    for (const char32_t c : line->text) appendUtf8(shown, c);
    if (line->unreadable) shown += " !" + line->unreadable->english;
    read.lines.push_back(shown);
  }
  return read;
}

TEST(TextLines, ReadsEachEditorsTextAndLineEnds) {
  const std::string notUtf8 = " !this is not UTF-8 text; save the file as UTF-8";
  const std::string cut = " !a UTF-16 character is cut in two; save the file as UTF-8";
  const struct Case {
    std::string bytes;
    Read read;
  } cases[] = {
      {"", {TextEncoding::Utf8, {}}},
      {"\n", {TextEncoding::Utf8, {"1:"}}},
      // LF, CR LF and a CR alone, mixed; the bytes after the last line end make a line.
      {"a\nb\r\nc\rd", {TextEncoding::Utf8, {"1:a", "2:b", "3:c", "4:d"}}},
      {"a\r\r\nb\r", {TextEncoding::Utf8, {"1:a", "2:", "3:b"}}},
      {"f\xC3\xA9vrier\n", {TextEncoding::Utf8, {"1:février"}}},
      // UTF-8 by its mark: a broken character stays a fault of its line, not Windows-1252.
      {"\xEF\xBB\xBF"
       "a\nb\xFF"
       "c\nd",
       {TextEncoding::Utf8, {"1:a", "2:bc" + notUtf8, "3:d"}}},
      // Not UTF-8 and no mark: Windows-1252, its 0x80 to 0x9F from the Windows table, its five
      // unassigned bytes faults of their lines, the first one said.
      {"caf\xE9\x92\x9C\x80\x9F\rx\x81y\r\n\x8D\x8F\x90\x9D",
       {TextEncoding::Windows1252,
        {"1:café’œ€Ÿ", "2:xy !byte 0x81 is no character in Windows-1252; save the file as UTF-8",
         "3: !byte 0x8D is no character in Windows-1252; save the file as UTF-8"}}},
      {utf16WithMark(u"# été\r\n\U0001F34E\r\n", true),
       {TextEncoding::Utf16Le, {"1:# été", "2:🍎"}}},
      {utf16WithMark(u"# été\n\U0001F34E\rx", false),
       {TextEncoding::Utf16Be, {"1:# été", "2:🍎", "3:x"}}},
      // A surrogate without its other half, and an odd byte at the end.
      {utf16WithMark(u"a\xDC00"
                     "b\n\xD800\n",
                     true),
       {TextEncoding::Utf16Le, {"1:ab" + cut, "2:" + cut}}},
      {utf16WithMark(u"a\n", true) + "b",
       {TextEncoding::Utf16Le,
        {"1:a", "2: !the file ends on a lone byte, half a UTF-16 character; save it as UTF-8"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const Read read = readLines(c.bytes);
    EXPECT_EQ(read.encoding, c.read.encoding);
    EXPECT_EQ(read.lines, c.read.lines);
  }
}

}  // namespace
}  // namespace zz
