/*
 * Assembles the byte block a game reads, either a copy of the built-in one or the built-in rules
 * text followed by word lists the caller gives. A record is a two-byte number, low byte first,
 * then its text and a closing 0x00. Both ways pair a category's label with the number of its first
 * record, so labels and record numbers have to advance in step.
 */
#include "data/GameData.h"

#include <cstddef>
#include <span>
#include <string>

#include "data/BuiltInData.h"

namespace zz {
namespace {

constexpr std::size_t kWordsPerRecord = 5;

std::uint16_t numberAt(std::span<const std::uint8_t> block, std::size_t at) {
  return static_cast<std::uint16_t>(block[at] | (block[at + 1] << 8));
}

// The built-in records before the first word list: the rules text, bytes as stored.
std::span<const std::uint8_t> builtInRulesRecords() {
  const std::span<const std::uint8_t> block = builtInBlock();
  std::size_t at = 0;
  // Steps from record to record and stops at the first number that belongs to the word lists,
  // which leaves `at` just past the 0x00 of the last rules record.
  while (numberAt(block, at) < wordListStart[1]) {
    at += 2;
    while (block[at] != 0x00) ++at;
    ++at;
  }
  return block.first(at);
}

void putRecord(std::vector<std::uint8_t>& block, std::uint16_t number, const std::string& text) {
  block.push_back(static_cast<std::uint8_t>(number & 0xFF));
  block.push_back(static_cast<std::uint8_t>(number >> 8));
  block.insert(block.end(), text.begin(), text.end());
  block.push_back(0x00);
}

}  // namespace

std::vector<CategoryData> builtInCategories() {
  std::vector<CategoryData> categories;
  // Entry 0 of both tables is passed over, as menu choices count from 1.
  for (std::size_t category = 1; category < wordListStart.size(); ++category) {
    categories.push_back({std::string(builtInLabels[category]), wordListStart[category]});
  }
  return categories;
}

GameData builtInGameData() {
  const std::span<const std::uint8_t> block = builtInBlock();
  return {{block.begin(), block.end()}, builtInCategories()};
}

GameData buildGameData(const std::vector<WordList>& lists) {
  GameData data;
  const std::span<const std::uint8_t> rules = builtInRulesRecords();
  data.block.assign(rules.begin(), rules.end());
  std::uint16_t number = wordListStart[1];
  for (const WordList& list : lists) {
    data.categories.push_back({list.label, number});
    // The end item joins the last record, or stands alone when the words fill their records.
    std::string text;
    std::size_t inRecord = 0;
    for (const std::string& item : list.words) {
      text += (inRecord == 0 ? " " : ",") + item;
      if (++inRecord == kWordsPerRecord) {
        putRecord(data.block, number++, text);
        text.clear();
        inRecord = 0;
      }
    }
    // Seven words A to G give " A,B,C,D,E" and then " F,G,*"; five words give one full record and
    // then " *".
    text += inRecord == 0 ? " *" : ",*";
    putRecord(data.block, number++, text);
  }
  data.block.insert(data.block.end(), {0xFF, 0xFF, 0x01});
  return data;
}

}  // namespace zz
