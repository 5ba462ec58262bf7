// A file of word lists read whole: the lists a game plays, stored as the built-in ones are,
// or every fault with its line and nothing loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ReadFailure.h"
#include "console/Cp437.h"
#include "console/Utf8.h"
#include "data/BuiltInData.h"
#include "data/DataStream.h"
#include "data/WordFile.h"
#include "support/Utf16Text.h"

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

// `count` different words, one a line: AAA, AAB...
std::string wordLines(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += {static_cast<char>('A' + i / 676), static_cast<char>('A' + i / 26 % 26),
            static_cast<char>('A' + i % 26), '\n'};
  }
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
       "ligne 1001 : « BML » : la catégorie a plus de 999 mots, ce que montre au plus le compteur "
       "des mots trouvés\n"},
      {"# vide\n# pleine\nchat\n",
       "ligne 1 : « # vide » : la catégorie n'a aucun mot ; écrivez ses mots sous cette ligne, un "
       "par ligne\n"},
      {"", "le fichier est vide\n"},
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
      "\xEF\xBB\xBF"                    // UTF-8 by its mark, so that line 9 is a fault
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
      "ligne 1 : « pie » : un mot avant la première catégorie ; si c'est son nom, écrivez "
      "« # pie »\n"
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

// What word processors and typing habits put around a list's words is named for what it is,
// and what is left of the line is still checked. The line under test is line 3.
TEST(WordFile, NamesListHabitsAndChecksTheWordsLeft) {
  const struct Case {
    const char* line;
    const char* faults;
  } cases[] = {
      {"1.\tcerise",
       "« 1.<U+0009>cerise » : enlevez la numérotation « 1. » ; le jeu suit déjà "
       "l'ordre des lignes\n"},
      {"12)cerise",
       "« 12)cerise » : enlevez la numérotation « 12) » ; le jeu suit déjà l'ordre "
       "des lignes\n"},
      {"3 – ", "« 3 – » : enlevez la numérotation « 3 – » ; le jeu suit déjà l'ordre des lignes\n"},
      {"·\tpoire", "« ·<U+0009>poire » : enlevez la puce « · » ; un mot par ligne suffit\n"},
      {"- chat-huant",
       "« - chat-huant » : enlevez la puce « - » ; un mot par ligne suffit\n"
       "« - chat-huant » : le trait d'union n'est pas une lettre du jeu ; écrivez un blanc à sa "
       "place\n"},
      {"pomme;;poire-williams",
       "« pomme;;poire-williams » : 2 mots sur une ligne, séparés par « ; » ; écrivez un mot par "
       "ligne\n"
       "« pomme;;poire-williams » : le trait d'union n'est pas une lettre du jeu ; écrivez un "
       "blanc à sa place\n"},
      // Not a list's habit: a word with a number in it, a stray comma.
      {"3 petits cochons",
       "« 3 petits cochons » : le chiffre « 3 » n'est pas une lettre du jeu ; écrivez le nombre en "
       "lettres\n"},
      {"pomme,",
       "« pomme, » : « , » n'est pas une lettre du jeu (A à Z, les accents et le blanc)\n"},
      // A heading: one fault with the label to write, or the rule and what stops the label.
      {"- Les légumes :",
       "« - Les légumes : » : pour ouvrir une catégorie, écrivez « # Les "
       "légumes »\n"},
      {"Les fruits rouges d'été :",
       "« Les fruits rouges d'été : » : pour ouvrir une catégorie, écrivez « # » puis son nom\n"
       "« Les fruits rouges d'été : » : le nom a 23 caractères ; le tableau des champions en "
       "montre 17 au plus\n"},
  };
  for (const Case& c : cases) {
    const WordFile file = read(std::string("# les fruits\nkiwi\n") + c.line + "\nprune\n");
    std::string expected;
    for (std::string_view rest = c.faults; !rest.empty();) {
      const std::size_t end = rest.find('\n') + 1;
      expected += "ligne 3 : " + std::string(rest.substr(0, end));
      rest.remove_prefix(end);
    }
    EXPECT_EQ(faultsOf(file), expected) << c.line;
  }
}

// The words under a line that only looks like a heading are checked as a category's, so that
// one round gives every fault; the file's first line may be a label without its "#".
TEST(WordFile, ChecksTheWordsUnderAHeadingWrittenWithoutItsMark) {
  EXPECT_EQ(faultsOf(read("Les fruits :\npomme\npoire-williams\n# les légumes\nchou\n"
                          "Les herbes:\n\n")),
            "ligne 1 : « Les fruits : » : pour ouvrir une catégorie, écrivez « # Les fruits »\n"
            "ligne 3 : « poire-williams » : le trait d'union n'est pas une lettre du jeu ; écrivez "
            "un blanc à sa place\n"
            "ligne 6 : « Les herbes: » : pour ouvrir une catégorie, écrivez « # Les herbes »\n"
            "ligne 6 : « Les herbes: » : la catégorie n'a aucun mot ; écrivez ses mots sous cette "
            "ligne, un par ligne\n");
  EXPECT_EQ(faultsOf(read("; mes listes\nfruits\npomme\n# légumes\nchou\n")),
            "ligne 2 : « fruits » : un mot avant la première catégorie ; si c'est son nom, écrivez "
            "« # fruits »\n");
  // A first line that cannot be a label is a word before the first category, still checked.
  EXPECT_EQ(
      faultsOf(read("1. pomme\npoire-williams\n# fruits\nkiwi\n")),
      "ligne 1 : « 1. pomme » : un mot avant la première catégorie ; ouvrez-la par une ligne "
      "« # nom »\n"
      "ligne 1 : « 1. pomme » : enlevez la numérotation « 1. » ; le jeu suit déjà l'ordre des "
      "lignes\n"
      "ligne 2 : « poire-williams » : le trait d'union n'est pas une lettre du jeu ; écrivez "
      "un blanc à sa place\n");
}

// A word given twice in a list, as the board folds it, is played once and warned of with both
// lines; the same word in another list is that list's own. The bound counts the words kept.
TEST(WordFile, PlaysAWordGivenTwiceOnceAndSaysSo) {
  const WordFile file =
      read("# les fruits\nPomme\npoire\npomme\n# les couleurs\npomme\nPÔMME\nrose\n");
  ASSERT_EQ(faultsOf(file), "");
  EXPECT_EQ(listsOf(*file.data),
            (std::vector<std::vector<std::string>>{{"POMME", "POIRE"}, {"POMME", "ROSE"}}));
  ASSERT_EQ(file.warnings.size(), 2u);
  EXPECT_EQ(file.warningCount, 2u);
  EXPECT_EQ(frenchText(file.warnings[0]),
            "ligne 4 : « pomme » : déjà à la ligne 2 (le jeu lit les deux « POMME ») ; la liste ne "
            "le garde qu'une fois");
  EXPECT_EQ(englishText(file.warnings[1]),
            "line 7: \"PÔMME\": already on line 6 (the game reads both as \"POMME\"); the list "
            "keeps it once");

  const WordFile full = read("# beaucoup\n" + wordLines(999) + "aaa\n");
  ASSERT_EQ(faultsOf(full), "");
  EXPECT_EQ(listsOf(*full.data)[0].size(), 999u);
  EXPECT_EQ(full.warningCount, 1u);
}

std::string fileText(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// The built-in lists written as a teacher would: one "# label" line, then its words.
std::string builtInAsFile() {
  const GameData builtIn = builtInGameData();
  const std::vector<std::vector<std::string>> lists = listsOf(builtIn);
  std::string text;
  for (std::size_t k = 0; k < lists.size(); ++k) {
    text += "# " + cp437ToUtf8(builtIn.categories[k].label) + "\n";
    for (const std::string& word : lists[k]) text += word + "\n";
  }
  return text;
}

std::string replaced(std::string text, char from, std::string_view to) {
  std::string out;
  for (const char c : text) out += c == from ? std::string(to) : std::string(1, c);
  return out;
}

std::string asUtf16(std::string_view utf8, bool littleEndian) {
  std::u16string units;
  for (const char32_t c : decodeUtf8(utf8)) {
    if (c < 0x10000) {
      units += static_cast<char16_t>(c);
    } else {
      units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return utf16WithMark(units, littleEndian);
}

// Latin-1's letters are Windows-1252's; the files under test need no other.
std::string asWindows1252(std::string_view utf8) {
  std::string out;
  for (const char32_t c : decodeUtf8(utf8)) {
    EXPECT_TRUE(c < 0x80 || (c >= 0xA0 && c <= 0xFF)) << static_cast<std::uint32_t>(c);
    out += static_cast<char>(c);
  }
  return out;
}

// A file accepted as UTF-8 gives the same lists saved by any editor, and the built-in lists
// written out give the built-in ones, each word once: "les mollusques" has six twice.
TEST(WordFile, GivesTheSameListsWhateverTheEditor) {
  const struct Source {
    std::string name;
    std::string text;
    std::size_t wordsGivenTwice;
  } sources[] = {
      {"built-in", builtInAsFile(), 6},
      {"jours-et-mois", fileText(ZZ_EXAMPLES "/jours-et-mois.txt"), 0},
      {"nombres", fileText(ZZ_EXAMPLES "/nombres.txt"), 0},
  };
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    ASSERT_FALSE(source.text.empty());
    const WordFile plain = read(source.text);
    ASSERT_EQ(faultsOf(plain), "");
    EXPECT_EQ(plain.warningCount, source.wordsGivenTwice);
    EXPECT_EQ(plain.encoding, TextEncoding::Utf8);
    const struct Saved {
      const char* how;
      std::string bytes;
      TextEncoding encoding;
    } saves[] = {
        {"BOM", "\xEF\xBB\xBF" + source.text, TextEncoding::Utf8},
        {"CR LF", replaced(source.text, '\n', "\r\n"), TextEncoding::Utf8},
        {"CR", replaced(source.text, '\n', "\r"), TextEncoding::Utf8},
        {"UTF-16 LE", asUtf16(replaced(source.text, '\n', "\r\n"), true), TextEncoding::Utf16Le},
        {"UTF-16 BE", asUtf16(source.text, false), TextEncoding::Utf16Be},
        {"Windows-1252", asWindows1252(replaced(source.text, '\n', "\r\n")),
         TextEncoding::Windows1252},
    };
    for (const Saved& saved : saves) {
      SCOPED_TRACE(saved.how);
      const WordFile file = read(saved.bytes);
      ASSERT_EQ(faultsOf(file), "");
      EXPECT_EQ(file.encoding, saved.encoding);
      EXPECT_EQ(file.data->block, plain.data->block);
      EXPECT_EQ(file.data->categories, plain.data->categories);
    }
  }
  const GameData builtIn = builtInGameData();
  std::vector<std::vector<std::string>> once = listsOf(builtIn);
  for (std::vector<std::string>& list : once) {
    for (auto word = list.begin(); word != list.end(); ++word) {
      list.erase(std::remove(word + 1, list.end(), *word), list.end());
    }
  }
  const WordFile file = read(builtInAsFile());
  EXPECT_EQ(listsOf(*file.data), once);
  ASSERT_EQ(file.data->categories.size(), builtIn.categories.size());
  for (std::size_t k = 0; k < builtIn.categories.size(); ++k) {
    EXPECT_EQ(file.data->categories[k].label, builtIn.categories[k].label);
    // Up to the list with words given twice, each list fills the built-in records.
    if (k <= 3) {
      EXPECT_EQ(file.data->categories[k], builtIn.categories[k]);
    }
  }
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

namespace zz {
namespace {

// The file with the mend of the first fault on each line that has one put in the line's place,
// as an editor's button would.
std::string mended(std::string_view text, const std::vector<ListFault>& faults) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<bool> done(lines.size() + 1, false);
  for (const ListFault& fault : faults) {
    if (!fault.mend || fault.line == 0 || done[fault.line]) continue;
    lines[fault.line - 1] = *fault.mend;
    done[fault.line] = true;
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// Each mechanical advice comes with the line as it would read; put in place, every one of them
// makes the file what the teacher meant, read with no fault.
TEST(WordFile, MechanicalAdviceComesWithItsMend) {
  const std::string text =
      "Vocabulaire (semaine 3) :)\n"
      "Les fruits :\n"
      "1. pomme\n"
      "- poire-williams\n"
      "kiwi, melon\n"
      "l’abricot\n"
      "pou\u200Blet\n"
      "# Les légumes – été\n"
      "chou\n"
      "chou\n";
  const WordFile file = read(text);
  std::vector<std::pair<int, std::optional<std::string>>> mends;
  for (const ListFault& fault : file.faults) mends.emplace_back(fault.line, fault.mend);
  const std::vector<std::pair<int, std::optional<std::string>>> expected{
      {1, "; Vocabulaire (semaine 3) :)"},
      {2, "# Les fruits"},
      {3, "pomme"},
      {4, "poire-williams"},  // the bullet first; the hyphen's mend comes once it is gone
      {4, "- poire williams"},
      {5, "kiwi\nmelon"},
      {6, "l abricot"},
      {7, "poulet"},
      {8, "# Les légumes - été"},
  };
  EXPECT_EQ(mends, expected);

  const std::string once = mended(text, file.faults);
  const WordFile again = read(once);
  const std::string twice = mended(once, again.faults);
  const WordFile last = read(twice);
  EXPECT_EQ(faultsOf(last), "") << twice;
  ASSERT_TRUE(last.data.has_value());
  EXPECT_EQ(listsOf(*last.data),
            (std::vector<std::vector<std::string>>{
                {"POMME", "POIRE WILLIAMS", "KIWI", "MELON", "L ABRICOT", "POULET"}, {"CHOU"}}));
  // The word given twice, a note, goes with its line.
  ASSERT_EQ(last.warnings.size(), 1u);
  EXPECT_EQ(last.warnings[0].mend, "");
}

}  // namespace
}  // namespace zz
