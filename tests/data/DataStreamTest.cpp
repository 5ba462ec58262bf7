/*
 * Checks how DataStream seeks records, splits their texts into items and refuses malformed blocks,
 * using small blocks built in memory. Tests describe records as numbers and texts, storedBlock
 * turns them into bytes, and the stream is then read item by item. Running out of items or meeting
 * bad quoting ends in a FatalStop whose message is compared, whereas a block with a broken layout
 * is refused by the constructor with std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ReadFailure.h"
#include "console/FatalStop.h"
#include "data/DataStream.h"

namespace zz {
namespace {

// The stored form of the given records: number (little endian), text, 0x00, then 0xFF 0xFF 0x01.
std::vector<std::uint8_t> storedBlock(const std::vector<DataRecord>& records) {
  std::vector<std::uint8_t> block;
  for (const DataRecord& record : records) {
    // The low byte goes first: 300 is 0x012C and is stored as 0x2C 0x01. A text passed in must not
    // contain 0x00, which would end its record early.
    block.push_back(static_cast<std::uint8_t>(record.number & 0xFF));
    block.push_back(static_cast<std::uint8_t>(record.number >> 8));
    block.insert(block.end(), record.text.begin(), record.text.end());
    block.push_back(0x00);
  }
  block.insert(block.end(), {0xFF, 0xFF, 0x01});
  return block;
}

// Reads until the stream stops the program; returns the items and the stop's message.
std::vector<std::string> readToStop(DataStream& stream, std::string& message) {
  std::vector<std::string> items;
  // The fatal stop is the one way out of this loop, and the items read before it are kept. A test
  // can therefore check both the items and the reason reading ended.
  while (true) {
    try {
      items.push_back(stream.readItem());
    } catch (const FatalStop& stop) {
      message = stop.message();
      return items;
    }
  }
}

TEST(DataStreamSeek, LandsOnTheFirstRecordNumberedNOrMore) {
  const auto block = storedBlock({{10, "A"}, {20, "B"}, {300, "C"}});
  struct Case {
    std::uint16_t n;
    const char* firstItem;
  };
  // Exact numbers land on their own record, and numbers in a gap go up to the next: 11 finds 20,
  // and 21 finds 300.
  for (const Case& c :
       {Case{0, "A"}, Case{10, "A"}, Case{11, "B"}, Case{20, "B"}, Case{21, "C"}, Case{300, "C"}}) {
    DataStream stream(block);
    stream.seekRecord(c.n);
    EXPECT_EQ(stream.readItem(), c.firstItem) << "seeking " << c.n;
  }
}

TEST(DataStreamSeek, PastTheLastRecordLeavesTheStreamAtItsEnd) {
  const auto block = storedBlock({{10, "A"}, {300, "C"}});
  // 0xFFFF is also the number in the end marker, so a search that treated the marker as a record
  // would stop on it and find something to read.
  for (const std::uint16_t n : {std::uint16_t{301}, std::uint16_t{0x1234}, std::uint16_t{0xFFFF}}) {
    DataStream stream(block);
    stream.seekRecord(n);
    EXPECT_EQ(fatalMessage(stream), "Out of DATA") << "seeking " << n;
  }
}

TEST(DataStreamSeek, NumbersAreReadLittleEndian) {
  // 0x0102 is stored 0x02 0x01; seeking 0x0201 must go past it.
  const auto block = storedBlock({{0x0102, "LOW"}, {0x0201, "HIGH"}});
  // With the bytes swapped, record 0x0102 would read as 0x0201 and both seeks would stop at LOW.
  DataStream stream(block);
  stream.seekRecord(0x0201);
  EXPECT_EQ(stream.readItem(), "HIGH");
  stream.seekRecord(0x0103);
  EXPECT_EQ(stream.readItem(), "HIGH");
}

TEST(DataStreamSeek, SeekingAgainGoesBack) {
  const auto block = storedBlock({{1, "A,B"}, {2, "C"}});
  DataStream stream(block);
  stream.seekRecord(2);
  EXPECT_EQ(stream.readItem(), "C");
  // The stream already stands beyond record 1, so this seek works only if the search begins again
  // at the front of the block. It also lands on the first item of the record, not on a later one.
  stream.seekRecord(1);
  EXPECT_EQ(stream.readItem(), "A");
}

TEST(DataStreamRead, WithoutASeekStartsAtTheFirstRecord) {
  const auto block = storedBlock({{500, " FIRST,SECOND"}, {600, "THIRD"}});
  DataStream stream(block);
  EXPECT_EQ(stream.readItem(), "FIRST");
  EXPECT_EQ(stream.readItem(), "SECOND");
}

TEST(DataStreamRead, ItemsOfOneRecord) {
  struct Case {
    std::string text;
    std::vector<std::string> items;
  };
  // Blanks, tabs and line feeds are skipped before an item, but after an unquoted one only blanks
  // are trimmed, so "A\t" keeps its tab. A quote has meaning only at the start of an item, where
  // it protects commas and blanks; left open, it runs to the end of the record. A record with n
  // commas outside quotes gives n + 1 items, so even an empty text yields one empty item.
  const std::vector<Case> cases = {
      {" A,B", {"A", "B"}},
      {"A,", {"A", ""}},
      {",,", {"", "", ""}},
      {"", {""}},
      {" \t\n ", {""}},
      {"A, \t\nB", {"A", "B"}},
      {"RATON LAVEUR", {"RATON LAVEUR"}},
      {"A   ,B  ", {"A", "B"}},
      {"A\t", {"A\t"}},
      {"A \n  ", {"A \n"}},
      {"A\"B\",C", {"A\"B\"", "C"}},
      {"\"A,B\"", {"A,B"}},
      {" \" A \" ,C", {" A ", "C"}},
      {"\"\",\"\"", {"", ""}},
      {"\"A\"\t\n ", {"A"}},
      {"\"A,B", {"A,B"}},
      {std::string("o\x97,1\x8A"), {std::string("o\x97"), std::string("1\x8A")}},
  };
  for (const Case& c : cases) {
    const auto block = storedBlock({{1, c.text}});
    DataStream stream(block);
    std::string message;
    const auto items = readToStop(stream, message);
    EXPECT_EQ(items, c.items) << "text [" << c.text << "]";
    // The block holds a single record, so this message shows that reading ended because the items
    // ran out and not because of the quoting.
    EXPECT_EQ(message, "Out of DATA") << "text [" << c.text << "]";
  }
}

TEST(DataStreamRead, QuoteFollowedByJunkIsASyntaxError) {
  // After a closing quote, blanks may follow, but then a comma or the end of the record must come.
  // A doubled quote is no escape: the second one counts as junk.
  for (const char* text : {"\"A\"B", "\"A\" B,C", "X,\"A\"\"B\""}) {
    // The second record gives the stream somewhere to go: if the fault were overlooked, reading
    // would continue through NEXT and end with a different message.
    const auto block = storedBlock({{1, text}, {2, "NEXT"}});
    DataStream stream(block);
    std::string message;
    readToStop(stream, message);
    EXPECT_EQ(message, "Syntax error") << "text [" << text << "]";
  }
}

TEST(DataStreamRead, ItemsRunOnIntoTheNextRecordButNeverSpanTwo) {
  // The comma closing record 1 leaves an empty item behind it, and the empty record 2 adds
  // another, which accounts for the two empty strings after A.
  const auto block = storedBlock({{1, " A,"}, {2, ""}, {3, "\"B,"}, {4, "C\",D"}});
  DataStream stream(block);
  std::string message;
  // The quote opened in record 3 closes at its end; record 4 starts afresh, unquoted.
  EXPECT_EQ(readToStop(stream, message), (std::vector<std::string>{"A", "", "", "B,", "C\"", "D"}));
  EXPECT_EQ(message, "Out of DATA");
}

TEST(DataStreamRead, OutOfDataOnABlockWithoutRecords) {
  const auto block = storedBlock({});
  DataStream stream(block);
  EXPECT_EQ(fatalMessage(stream), "Out of DATA");
  // Even the lowest possible number finds nothing here, and a failed read beforehand does not
  // prevent another seek.
  stream.seekRecord(0);
  EXPECT_EQ(fatalMessage(stream), "Out of DATA");
}

TEST(DataStreamBlock, RefusesMalformedBlocks) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* fault;
  };
  // Each case pairs a broken block with a fragment of its message. In the fifth and sixth cases
  // the text never closes, so a marker after it counts as text. The next one has a complete, empty
  // first record and a fault in the second. In the last case, what follows the end byte would be a
  // valid block by itself and is still refused.
  const std::vector<Case> cases = {
      {{}, "without the end marker"},
      {{0x01}, "without the end marker"},
      {{0x01, 0x00, 'A', 0x00}, "without the end marker"},
      {{0x01, 0x00, 'A', 0x00, 0xFF}, "without the end marker"},
      {{0x01, 0x00, 'A'}, "has no 0x00 terminator"},
      {{0x01, 0x00, 'A', 0xFF, 0xFF, 0x01}, "has no 0x00 terminator"},
      {{0x01, 0x00, 0x00, 0x02, 0x00, 'B'}, "has no 0x00 terminator"},
      {{0xFF, 0xFF}, "not followed by the end byte"},
      {{0xFF, 0xFF, 0x00}, "not followed by the end byte"},
      {{0x01, 0x00, 'A', 0x00, 0xFF, 0xFF, 0x02}, "not followed by the end byte"},
      {{0xFF, 0xFF, 0x01, 0x01}, "bytes follow the end byte"},
      {{0xFF, 0xFF, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x01}, "bytes follow the end byte"},
  };
  for (const Case& c : cases) {
    try {
      DataStream stream(c.bytes);
      // The constructor must throw, so reaching this line means the malformed block was accepted.
      ADD_FAILURE() << "accepted a block of " << c.bytes.size() << " bytes";
    } catch (const std::invalid_argument& refusal) {
      // Only the fragment is searched for, so the rest of the message may change without breaking
      // the test.
      EXPECT_NE(std::string(refusal.what()).find(c.fault), std::string::npos)
          << refusal.what() << " (expected: " << c.fault << ")";
    }
  }
}

}  // namespace
}  // namespace zz
