// A file of word lists read whole: the lists a game plays, stored as the built-in ones are,
// or every fault with its line and nothing loaded.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ReadFailure.h"
#include "data/BuiltInData.h"
#include "data/DataStream.h"
#include "data/WordFile.h"

namespace zz {
namespace {

WordFile read(std::string_view text) {
  return readWordFile({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Each fault as its line and the French text, one a line.
std::string faultsOf(const WordFile& file) {
  std::string out;
  for (const ListFault& fault : file.faults) out += frenchText(fault) + "\n";
  return out;
}

// The items of each category, up to its end item, as a game reads them.
std::vector<std::vector<std::string>> listsOf(const GameData& data) {
  DataStream stream(data.block);
  std::vector<std::vector<std::string>> lists;
  for (const CategoryData& category : data.categories) {
    stream.seekRecord(category.wordListStart);
    lists.emplace_back();
    for (std::string item = stream.readItem(); item != "*"; item = stream.readItem()) {
      lists.back().push_back(item);
    }
  }
  return lists;
}

constexpr std::size_t kRulesBytes = 355;

std::string wordLines(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "chat\n";
  return out;
}

TEST(WordFile, GivesItsCategoriesInOrder) {
  const WordFile file = read(
      "; the week and its days\n"
      "# les jours\n"
      "lundi\n"
      "  mardi  \n"
      "\n"
      "; a comment between words\n"
      "mercredi\n"
      "#les mois  \n"
      "janvier\n"
      "février\n");
  ASSERT_EQ(faultsOf(file), "");
  ASSERT_TRUE(file.data);
  ASSERT_EQ(file.data->categories.size(), 2u);
  EXPECT_EQ(file.data->categories[0].label, "les jours");
  EXPECT_EQ(file.data->categories[1].label, "les mois");
  EXPECT_EQ(listsOf(*file.data), (std::vector<std::vector<std::string>>{
                                     {"LUNDI", "MARDI", "MERCREDI"}, {"JANVIER", "FEVRIER"}}));
}

// What editors put around the text: a byte order mark, CR LF line ends, no last line end.
TEST(WordFile, ReadsTheLineEndsOfAnyEditor) {
  const WordFile file = read("\xEF\xBB\xBF# les jours\r\nlundi\r\n\u00A0\t\r\nmardi");
  ASSERT_EQ(faultsOf(file), "");
  EXPECT_EQ(file.data->categories[0].label, "les jours");
  EXPECT_EQ(listsOf(*file.data), (std::vector<std::vector<std::string>>{{"LUNDI", "MARDI"}}));
}

// The block keeps the built-in layout: the rules records as they are, then the lists from the
// record where the built-in lists start, five words a record, the end item closing each list
// (alone in a record when the words fill theirs), every text opening with one blank.
TEST(WordFile, IsStoredInTheBuiltInLayout) {
  const WordFile file = read("# un\nA\nB\nC\nD\nE\nF\n# deux\nG\nH\nI\nJ\nK\n");
  ASSERT_TRUE(file.data);
  const std::span<const std::uint8_t> builtIn = builtInBlock();
  std::vector<std::uint8_t> expected(builtIn.begin(), builtIn.begin() + kRulesBytes);
  const auto record = [&expected](std::uint16_t number, std::string_view text) {
    expected.push_back(static_cast<std::uint8_t>(number & 0xFF));
    expected.push_back(static_cast<std::uint8_t>(number >> 8));
    expected.insert(expected.end(), text.begin(), text.end());
    expected.push_back(0x00);
  };
  record(7704, " A,B,C,D,E");
  record(7705, " F,*");
  record(7706, " G,H,I,J,K");
  record(7707, " *");
  expected.insert(expected.end(), {0xFF, 0xFF, 0x01});
  EXPECT_EQ(file.data->block, expected);
  EXPECT_EQ(file.data->categories, (std::vector<CategoryData>{{"un", 7704}, {"deux", 7706}}));

  // The rules screen reads the same 22 items as ever; past the last list the stream ends.
  DataStream ours(file.data->block);
  DataStream theirs(builtInBlock());
  ours.seekRecord(rulesTextStart);
  theirs.seekRecord(rulesTextStart);
  for (int item = 1; item <= 22; ++item) EXPECT_EQ(ours.readItem(), theirs.readItem());
  ours.seekRecord(7707);
  EXPECT_EQ(ours.readItem(), "*");
  EXPECT_EQ(fatalMessage(ours), "Out of DATA");
}

// The rules text's six records, as the built-in block begins: the texts' 337 characters, a
// number and a terminator each. The next record is the first list's.
TEST(WordFile, CopiesTheRulesRecordsWhole) {
  const std::span<const std::uint8_t> builtIn = builtInBlock();
  EXPECT_EQ(builtIn[kRulesBytes - 1], 0x00);
  EXPECT_EQ(builtIn[kRulesBytes] | (builtIn[kRulesBytes + 1] << 8), wordListStart[1]);
}

struct CountCase {
  std::string text;
  const char* fault;  // "" where the file is at the bound and accepted
};

// The menu has the digits 1 to 8 for categories; the words-found counter three places.
TEST(WordFile, KeepsToTheMenuAndTheCounters) {
  std::string eight;
  for (int k = 1; k <= 8; ++k) eight += "# liste " + std::to_string(k) + "\nchat\n";
  const CountCase cases[] = {
      {"# une\nchat\n", ""},
      {eight, ""},
      {eight + "# liste 9\nchat\n",
       "ligne 17 : « # liste 9 » : une 9e catégorie ; le menu en a 8 au plus (les chiffres 1 à "
       "8)\n"},
      {"# beaucoup\n" + wordLines(999), ""},
      {"# beaucoup\n" + wordLines(1000),
       "ligne 1001 : « chat » : la catégorie a plus de 999 mots, ce que montre au plus le compteur "
       "des mots trouvés\n"},
      {"# vide\n# pleine\nchat\n",
       "ligne 1 : « # vide » : la catégorie n'a aucun mot ; écrivez ses mots sous cette ligne, un "
       "par ligne\n"},
      {"", "le fichier n'a aucune catégorie ; ouvrez-en une par une ligne « # nom »\n"},
      {"; rien\n\n", "le fichier n'a aucune catégorie ; ouvrez-en une par une ligne « # nom »\n"},
  };
  for (const CountCase& c : cases) {
    const WordFile file = read(c.text);
    EXPECT_EQ(faultsOf(file), c.fault) << c.text.substr(0, 40);
    EXPECT_EQ(file.data.has_value(), *c.fault == '\0');
  }
  EXPECT_EQ(read(eight).data->categories.size(), 8u);
  EXPECT_EQ(listsOf(*read("# beaucoup\n" + wordLines(999)).data)[0].size(), 999u);
}

// Every fault of the file is given, by line, and nothing of it is loaded.
TEST(WordFile, ListsEveryFaultWithItsLine) {
  const WordFile file = read(
      "pie\n"                           // 1
      "geai\n"                          // 2
      "# les oiseaux\n"                 // 3
      "chat-huant\n"                    // 4
      "hibou\n"                         // 5
      "martin pêcheur d'europe\n"       // 6
      "# les oiseaux de nos régions\n"  // 7
      "merle\n"                         // 8
      "bec\xFF"
      "croisé\n"         // 9
      "# les cœurs\n");  // 10
  EXPECT_FALSE(file.data);
  EXPECT_EQ(
      faultsOf(file),
      "ligne 1 : « pie » : un mot avant la première catégorie ; ouvrez-la par une ligne "
      "« # nom »\n"
      "ligne 4 : « chat-huant » : le trait d'union n'est pas une lettre du jeu ; écrivez un "
      "blanc à sa place\n"
      "ligne 6 : « martin pêcheur d'europe » : l'apostrophe n'est pas une lettre du jeu ; "
      "écrivez un blanc à sa place\n"
      "ligne 7 : « # les oiseaux de nos régions » : le nom a 26 caractères ; le tableau des "
      "champions en montre 17 au plus\n"
      "ligne 9 : ce n'est pas du texte UTF-8 ; enregistrez le fichier en UTF-8\n"
      "ligne 10 : « # les cœurs » : « œ » ne s'affiche pas sur l'écran du jeu ; écrivez « oe »\n"
      "ligne 10 : « # les cœurs » : la catégorie n'a aucun mot ; écrivez ses mots sous cette "
      "ligne, un par ligne\n");
  ASSERT_GE(file.faults.size(), 2u);
  EXPECT_EQ(englishText(file.faults[1]),
            "line 4: \"chat-huant\": the hyphen is not a letter of the game; write a blank in its "
            "place");
}

// What a file gives back in a fault is printable whatever its bytes, and short.
TEST(WordFile, QuotesItsLinesPrintable) {
  const WordFile file = read("# x\n\x1B]0;titre\x07 chat-" + std::string(100, 'a') + "\n");
  ASSERT_FALSE(file.faults.empty());
  const std::string quoted = file.faults[0].quoted;
  EXPECT_EQ(quoted.find('\x1B'), std::string::npos);
  EXPECT_EQ(quoted.find('\x07'), std::string::npos);
  EXPECT_EQ(quoted.substr(0, 16), "<U+001B>]0;titre");
  EXPECT_TRUE(quoted.ends_with("aaa…")) << quoted;
}

}  // namespace
}  // namespace zz
