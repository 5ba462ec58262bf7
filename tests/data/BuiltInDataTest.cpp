/*
 * Checks the program's built-in data block against fixed expectations: its record numbers and
 * size, the rules text, and the eight word lists with their counts, longest words and repeats. The
 * block is read in two independent ways, by a plain walk over its bytes and through DataStream,
 * and the results are compared so that a mistake in either one shows. A word list starts at the
 * record given by wordListStart and runs to an item "*", after which the stream stands at the next
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ReadFailure.h"
#include "console/FatalStop.h"
#include "data/BuiltInData.h"
#include "data/DataStream.h"

namespace zz {
namespace {

// Lists are numbered from 1, so wordListStart is indexed with 1 to 8 here. The last list has no
// successor to bound it.
constexpr int kLists = 8;

// The records as stored, walked straight from the bytes, so that the stream's reading can be
// checked against the record texts themselves.
std::vector<DataRecord> storedRecords(std::span<const std::uint8_t> block) {
  // The block is a run of records, each a two-byte number and a text closed by 0x00, followed by
  // the number 0xFFFF and one end byte.
  std::vector<DataRecord> records;
  std::size_t at = 0;
  while (at + 1 < block.size()) {
    // The low byte comes first: 0x00 0x1D reads as 0x1D00, which is 7424.
    const auto number = static_cast<std::uint16_t>(block[at] | (block[at + 1] << 8));
    at += 2;
    // Leaving here puts the index on the end byte, just past the marker. The size check after the
    // loop depends on this, since it expects that byte to be the last one.
    if (number == 0xFFFF) break;
    DataRecord record{number, ""};
    while (at < block.size() && block[at] != 0x00)
      record.text.push_back(static_cast<char>(block[at++]));
    // Steps over the 0x00 that closed the text, so the next turn starts on a record number.
    ++at;
    records.push_back(record);
  }
  EXPECT_EQ(at + 1, block.size()) << "the end marker must be followed by the end byte only";
  EXPECT_EQ(block.back(), 0x01);
  return records;
}

// The items of a list by plain splitting of its record texts, opening blank removed.
std::vector<std::string> splitRecords(int list) {
  const std::uint16_t first = wordListStart[list];
  // A list owns the records from its own start up to, but not including, the start of the next
  // list. List 8 is bounded by 0xFFFF, which no stored record can carry because it marks the end.
  const std::uint16_t next = list < kLists ? wordListStart[list + 1] : 0xFFFF;
  std::vector<std::string> items;
  for (const DataRecord& record : storedRecords(builtInBlock())) {
    if (record.number < first || record.number >= next) continue;
    std::string item;
    // The first character is dropped unseen; the record test below makes sure that it is a blank.
    // Quotes have no meaning in this splitting, unlike in readItem.
    for (const char c : record.text.substr(1)) {
      if (c == ',') {
        items.push_back(item);
        item.clear();
      } else {
        item.push_back(c);
      }
    }
    // Commas separate items, so whatever follows the last comma is an item too, even when it is
    // empty.
    items.push_back(item);
  }
  return items;
}

// Reads a list from its first record up to and including its end item "*".
std::vector<std::string> readList(DataStream& stream, int list) {
  // Reading stops right after the "*", and callers use the stream from there to see what comes
  // next. Were the "*" missing, reading would run on through later records and end in the fatal
  // stop for exhausted data.
  stream.seekRecord(wordListStart[list]);
  std::vector<std::string> items;
  do {
    items.push_back(stream.readItem());
  } while (items.back() != "*");
  return items;
}

std::vector<std::string> wordsOf(int list) {
  DataStream stream(builtInBlock());
  auto items = readList(stream, list);
  // Drops the closing "*", which is not a word.
  items.pop_back();
  return items;
}

TEST(BuiltInBlock, Holds104RecordsIn4568Bytes) {
  const auto block = builtInBlock();
  EXPECT_EQ(block.size(), 4568u);
  const auto records = storedRecords(block);
  ASSERT_EQ(records.size(), 104u);
  std::vector<std::uint16_t> expectedNumbers;
  // Six records from 7424 to 7429 and 98 from 7704 to 7801 make up the 104, with a gap in the
  // numbering between the two groups.
  for (std::uint16_t n = 7424; n <= 7429; ++n) expectedNumbers.push_back(n);
  for (std::uint16_t n = 7704; n <= 7801; ++n) expectedNumbers.push_back(n);
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].number, expectedNumbers[i]);
    // This must stop the test on failure, since the next two lines index the first two characters.
    // Together they demand exactly one blank before the text.
    ASSERT_GE(records[i].text.size(), 2u);
    EXPECT_EQ(records[i].text[0], ' ') << records[i].number;
    EXPECT_NE(records[i].text[1], ' ') << records[i].number;
  }
  EXPECT_NO_THROW(DataStream{block});
}

TEST(BuiltInBlock, RulesTextIsTheTwentyTwoItemsThenTheFirstTree) {
  const std::vector<std::string> rules = {
      "REGLES DU JEU",
      "",
      "",
      "Il s'agit d'un jeu de zibozabo",
      "o\x97 vous devez reconstituer",
      "un maximum de mots.",
      "",
      "Pour chaque mot",
      "vous choisirez votre niveau",
      "",
      "5pts l'ordinateur vous donne",
      "les consonnes et les voyelles",
      "",
      "3pts il vous donne en plus",
      "la 1\x8Are lettre",
      "",
      "1pt il vous donne en plus",
      "la derni\x8Are lettre",
      "",
      "Bonne chance.",
      "",
      "APPUYEZ SUR RETURN POUR LA SUITE",
  };
  DataStream stream(builtInBlock());
  stream.seekRecord(rulesTextStart);
  // The items are read in one go across record boundaries, and the empty strings are real items
  // that must be present in the data. Accented letters are compared as the single bytes stored.
  for (std::size_t i = 0; i < rules.size(); ++i) EXPECT_EQ(stream.readItem(), rules[i]) << i + 1;
  // No end item closes the rules: the item after them is already the first word of list 1. A
  // reader must therefore know the count of 22.
  EXPECT_EQ(stream.readItem(), "IFS");
}

TEST(BuiltInBlock, SeeksOnTheBuiltInNumbers) {
  struct Case {
    std::uint16_t n;
    const char* firstItem;
  };
  // A number without a record leads to the next higher one, so 7430 and 7703, both in the gap,
  // land on record 7704.
  for (const Case& c :
       {Case{0, "REGLES DU JEU"}, Case{7424, "REGLES DU JEU"}, Case{7429, "Bonne chance."},
        Case{7430, "IFS"}, Case{7703, "IFS"}, Case{7801, "SACCULINE"}}) {
    DataStream stream(builtInBlock());
    stream.seekRecord(c.n);
    EXPECT_EQ(stream.readItem(), c.firstItem) << "seeking " << c.n;
  }
  // 7802 is one past the last record. 0xFFFF equals the number in the end marker, which must not
  // be taken for a record.
  for (const std::uint16_t n : {std::uint16_t{7802}, std::uint16_t{0xFFFF}}) {
    DataStream stream(builtInBlock());
    stream.seekRecord(n);
    EXPECT_EQ(fatalMessage(stream), "Out of DATA") << "seeking " << n;
  }
  DataStream unsought(builtInBlock());
  EXPECT_EQ(unsought.readItem(), "REGLES DU JEU");
}

TEST(BuiltInBlock, EachListsCountEndsAndLongestWord) {
  struct Case {
    int list;
    std::size_t words;
    const char* first;
    const char* last;
    const char* longest;
    const char* afterEnd;  // nullptr: the stream is at its end
  };
  const Case cases[] = {
      {1, 103, "IFS", "GAINIER", "PAMPLEMOUSSIER", "RAT"},
      {2, 32, "RAT", "ONDRATA", "CHIEN DE PRAIRIE", "BOA"},
      {3, 57, "BOA", "ACROCHORDE DE JAVA", "ACROCHORDE DE JAVA", "MOULE"},
      {4, 83, "MOULE", "EOLIDE", "COQUILLE SAINT JACQUES", "PUCE"},
      {5, 70, "PUCE", "PSOQUE DES MAISONS", "PSOQUE DES MAISONS", "BUSE"},
      {6, 28, "BUSE", "SERPENTAIRE", "HARFANG DES NEIGES", "ZEBU"},
      {7, 65, "ZEBU", "HYDROPOTE", "GRAND KOUDOU", "CRABE"},
      {8, 26, "CRABE", "SACCULINE", "BERNARD L ERMITE", nullptr},
  };
  std::size_t total = 0;
  for (const Case& c : cases) {
    DataStream stream(builtInBlock());
    const auto items = readList(stream, c.list);
    // The extra item is the "*". A wrong count has to stop the test here, because the index of the
    // last word below is taken from the expected count.
    ASSERT_EQ(items.size(), c.words + 1) << "list " << c.list;
    EXPECT_EQ(items.front(), c.first) << "list " << c.list;
    EXPECT_EQ(items[c.words - 1], c.last) << "list " << c.list;
    // The search leaves out the "*" at the end. It returns the first of several equally long
    // words, so the count that follows makes sure the longest word has no rival of the same
    // length.
    const auto longest = std::max_element(items.begin(), items.end() - 1,
                                          [](auto& a, auto& b) { return a.size() < b.size(); });
    EXPECT_EQ(*longest, c.longest) << "list " << c.list;
    EXPECT_EQ(std::count_if(items.begin(), items.end(),
                            [&](auto& w) { return w.size() == longest->size(); }),
              1)
        << "list " << c.list;
    // The same stream is read on past the "*", which shows that the lists adjoin: list 1 is
    // followed by RAT, the first word of list 2. After list 8 the data is exhausted.
    if (c.afterEnd) {
      EXPECT_EQ(stream.readItem(), c.afterEnd) << "list " << c.list;
    } else {
      EXPECT_EQ(fatalMessage(stream), "Out of DATA");
    }
    total += c.words;
  }
  EXPECT_EQ(total, 464u);
}

// Every list reads back exactly as its records spell it, and each word fits on the board.
TEST(BuiltInBlock, EveryWordIsItsRecordsItemAndFitsTheBoard) {
  for (int list = 1; list <= kLists; ++list) {
    DataStream stream(builtInBlock());
    const auto items = readList(stream, list);
    // Both sides still include the closing "*"; the loop below leaves it out.
    EXPECT_EQ(items, splitRecords(list)) << "list " << list;
    for (auto word = items.begin(); word != items.end() - 1; ++word) {
      const std::string& w = *word;
      const auto vowels = std::count_if(w.begin(), w.end(), [](char c) {
        return std::string_view("AEIOUY").find(c) != std::string_view::npos;
      });
      const auto blanks = std::count(w.begin(), w.end(), ' ');
      const auto consonants = static_cast<long>(w.size()) - vowels - blanks;
      // Y counts as a vowel and blanks count toward the length alone. COQUILLE SAINT JACQUES
      // reaches two limits at once: 11 consonants, 9 vowels and 2 blanks make 22 characters.
      EXPECT_TRUE(!w.empty() && w.size() <= 22 && consonants <= 11 && vowels <= 11) << w;
      EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](char c) {
        return c == ' ' || (c >= 'A' && c <= 'Z');
      })) << w;
      EXPECT_TRUE(w.front() != ' ' && w.back() != ' ' && w.find("  ") == std::string::npos) << w;
    }
  }
}

TEST(BuiltInBlock, NamesWithBlanks) {
  // Names are listed in stored order. List 1 has an empty entry so that a name with a blank
  // turning up there fails the test instead of going unchecked.
  const std::map<int, std::vector<std::string>> expected = {
      {1, {}},
      {2, {"RATON LAVEUR", "PORC EPIC", "ECUREUIL VOLANT", "RAT KANGOUROU", "CHIEN DE PRAIRIE"}},
      {3, {"MONSTRE DE GILA", "DRAGON VOLANT", "ACROCHORDE DE JAVA"}},
      {4,
       {"COQUILLE SAINT JACQUES", "PETIT GRIS", "JAMBONNEAU DE MER", "SABOT CHATAIGNE",
        "TULIPE DE MER"}},
      {5, {"PERCE OREILLES", "MANTE RELIGIEUSE", "PSOQUE DES MAISONS"}},
      {6, {"GRAND DUC", "HARFANG DES NEIGES"}},
      {7, {"PORTE MUSC", "GRAND KOUDOU", "ORYX BLANC"}},
      {8, {"ARAIGNEE DE MER", "BERNARD L ERMITE", "PUCE DE SABLE"}},
  };
  for (const auto& [list, names] : expected) {
    std::vector<std::string> withBlanks;
    for (const std::string& word : wordsOf(list)) {
      if (word.find(' ') != std::string::npos) withBlanks.push_back(word);
    }
    EXPECT_EQ(withBlanks, names) << "list " << list;
  }
}

TEST(BuiltInBlock, ListFourAsksSixWordsTwice) {
  const auto words = wordsOf(4);
  std::map<std::string, std::vector<std::size_t>> turns;
  // Positions count from 1, as in the expected table. The 83 words hold 77 different ones, and the
  // six repeats make up the difference.
  for (std::size_t i = 0; i < words.size(); ++i) turns[words[i]].push_back(i + 1);
  EXPECT_EQ(turns.size(), 77u);
  std::map<std::string, std::vector<std::size_t>> twice;
  for (const auto& [word, at] : turns) {
    // A word occurring three times would pass this test as well, but its third position would then
    // fail the comparison with the expected pairs.
    if (at.size() > 1) twice[word] = at;
  }
  const std::map<std::string, std::vector<std::size_t>> expected = {
      {"PATELLE", {9, 51}},  {"MACTRE", {32, 65}},  {"SPIRULE", {37, 72}},
      {"AVICULE", {40, 75}}, {"PHOLADE", {53, 67}}, {"TEGULA", {61, 82}},
  };
  EXPECT_EQ(twice, expected);
}

}  // namespace
}  // namespace zz
