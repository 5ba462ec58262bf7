// A class's lists in a link: made from the lists the game took, read back to the very same
// lists, and refused whole when a mail cuts it or a character changes; old links read as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LinkLists.h"
#include "data/BuiltInData.h"
#include "data/WordFile.h"
#include "data/WordLink.h"

namespace zz {
namespace {

void expectSameLists(const GameData& read, const GameData& made) {
  EXPECT_EQ(read.block, made.block);
  EXPECT_EQ(read.categories, made.categories);
}

// A class's list of 30 words, with the comment a teacher keeps for herself.
const std::string kClassList =
    "; classe de Mme Martin\n"
    "# les fruits\nPomme\npoire\nabricot\ncerise\nfraise\nframboise\nmyrtille\nbanane\n"
    "orange\ncitron\nmangue\nananas\nkiwi\nprune\npêche\nraisin\nmelon\npastèque\nfigue\n"
    "datte\n\n# les légumes\nchou\ncarotte\nnavet\npoireau\nradis\nlaitue\nharicot vert\n"
    "petit pois\ncéleri\ncourgette\n";

TEST(WordLinkTest, ALinkGivesBackTheListsTheGameTook) {
  std::vector<GameData> cases{listsOf(kClassList)};
  for (const char* name : {"jours-et-mois.txt", "nombres.txt"}) {
    std::ifstream in(std::string(ZZ_EXAMPLES "/") + name, std::ios::binary);
    cases.push_back(listsOf(std::string(std::istreambuf_iterator<char>(in), {})));
  }
  for (const GameData& lists : cases) {
    const std::string fragment = wordLinkFragment(lists);
    SCOPED_TRACE(fragment);
    EXPECT_TRUE(fragment.starts_with("mots=1~"));
    const std::optional<GameData> read = listsFromLink(fragment);
    ASSERT_TRUE(read.has_value());
    expectSameLists(*read, lists);
    // And the link of the lists read is the same link.
    EXPECT_EQ(wordLinkFragment(*read), fragment);
  }
}

// The built-in lists travel too; one of them gives six words twice, which a list read plays
// once each, as it would from a teacher's file.
TEST(WordLinkTest, TheBuiltInListsTravelToo) {
  const GameData builtIn = builtInGameData();
  const std::optional<GameData> read = listsFromLink(wordLinkFragment(builtIn));
  ASSERT_TRUE(read.has_value());
  std::string once;
  std::set<std::string> seen;
  std::istringstream lines(wordLinkText(builtIn));
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with('#')) seen.clear();
    if (seen.insert(line).second) once += line + "\n";
  }
  EXPECT_EQ(wordLinkText(*read), once);
  EXPECT_EQ(read->categories.size(), builtIn.categories.size());
}

// Links a teacher has shared stay good: the README's, written out here, gives its lists, and
// those lists give it back to the character. Any change to the form (the check's start, the
// length's coding) would break every link sent.
TEST(WordLinkTest, ALinkAlreadySharedGivesItsLists) {
  const std::string shared =
      "mots=1~PCMgbGVzIGpvdXJzCkxVTkRJCk1BUkRJCk1FUkNSRURJCiMgbGVzIG1vaXMKSkFOVklFUgpGRVZSSUVSCrKN"
      "RlE";
  const LinkedFile file = readWordLink(shared);
  EXPECT_EQ(file.fault, LinkFault::kNone);
  EXPECT_EQ(file.bytes, "# les jours\nLUNDI\nMARDI\nMERCREDI\n# les mois\nJANVIER\nFEVRIER\n");
  EXPECT_EQ(wordLinkFragment(listsOf("# les jours\nlundi\nmardi\nmercredi\n\n# les mois\n"
                                     "janvier\nfévrier\n")),
            shared);
}

// Its length and check right, a link is still refused where its length is not written the one
// way the page writes it; and one longer than any lists make is refused unread.
TEST(WordLinkTest, ALinkWhoseLengthIsNotCanonicalOrTooLongIsRefused) {
  struct Case {
    const char* name;
    std::string fragment;
  };
  const Case cases[] = {
      // The 18 bytes of "# les jours\nLUNDI\n" said in two bytes, 0x92 0x00.
      {"overlong", "mots=1~kgAjIGxlcyBqb3VycwpMVU5ESQoRaT4l"},
      // 2^32 + 18: 18 where a length is read on 32 bits.
      {"past 32 bits", "mots=1~koCAgBAjIGxlcyBqb3VycwpMVU5ESQrPeNzm"},
      {"10 MB", "mots=1~" + std::string(10'000'000, 'A')},
  };
  // The same text, its length in one byte: taken.
  EXPECT_EQ(readWordLink("mots=1~EiMgbGVzIGpvdXJzCkxVTkRJCuK7zLk").bytes, "# les jours\nLUNDI\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LinkedFile file = readWordLink(c.fragment);
    EXPECT_EQ(file.fault, LinkFault::kCutOrChanged);
    EXPECT_EQ(file.bytes, "");
  }
}

// Lists at every bound, each of their 8 labels of 17 accented letters, each list of 999 words of
// 22 letters, still make a link that is read.
TEST(WordLinkTest, TheLargestListsStillTravel) {
  const std::string consonants = "BCDFGHJKLMNPQRSTVWXZ";
  std::string text;
  for (int category = 0; category < 8; ++category) {
    text += "# ";
    for (int k = 0; k < 17; ++k) text += "é";
    text += "\n";
    for (int word = 0; word < 999; ++word) {
      std::string letters;
      for (int pair = 0, n = word + 1000 * category; pair < 11; ++pair, n /= 20) {
        letters += consonants[static_cast<std::size_t>(n % 20)];
        letters += 'A';
      }
      text += letters + "\n";
    }
  }
  const GameData lists = listsOf(text);
  ASSERT_EQ(lists.categories.size(), 8u);
  const std::optional<GameData> read = listsFromLink(wordLinkFragment(lists));
  ASSERT_TRUE(read.has_value());
  expectSameLists(*read, lists);
}

// An old link past the largest word file is read only so far as shows that it is over.
TEST(WordLinkTest, AnOldLinkPastTheLargestFileIsReadNoFurther) {
  const LinkedFile file = readWordLink("mots=" + std::string(10'000'000, 'A'));
  EXPECT_EQ(file.fault, LinkFault::kNone);
  EXPECT_GT(file.bytes.size(), kMaxOldLinkFileBytes);
  EXPECT_LT(file.bytes.size(), kMaxOldLinkFileBytes + 8);
}

TEST(WordLinkTest, ALinkCarriesTheFoldedWordsAndNoComment) {
  EXPECT_EQ(wordLinkText(listsOf("; pour moi\n# les fêtes\n\nNoël\n  mardi   gras\n")),
            "# les fêtes\nNOEL\nMARDI GRAS\n");
}

TEST(WordLinkTest, ALinkCutAnywhereIsRefusedWhole) {
  const std::string fragment = wordLinkFragment(listsOf(kClassList));
  for (std::size_t length = kWordLinkKey.size(); length < fragment.size(); ++length) {
    SCOPED_TRACE(fragment.substr(0, length));
    const LinkedFile file = readWordLink(fragment.substr(0, length));
    EXPECT_EQ(file.fault, LinkFault::kCutOrChanged);
    EXPECT_EQ(file.bytes, "");
  }
}

TEST(WordLinkTest, ALinkWithAnyCharacterChangedIsRefused) {
  const std::string fragment = wordLinkFragment(listsOf(kClassList));
  const std::string characters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_+/=~.%";
  for (std::size_t at = kWordLinkKey.size() + 2; at < fragment.size(); ++at) {
    for (const char c : characters) {
      if (c == fragment[at]) continue;
      std::string changed = fragment;
      changed[at] = c;
      ASSERT_EQ(readWordLink(changed).fault, LinkFault::kCutOrChanged) << changed;
    }
  }
  // A character more is a change too.
  EXPECT_EQ(readWordLink(fragment + "A").fault, LinkFault::kCutOrChanged);
}

TEST(WordLinkTest, AnOldLinkIsTheFileInBase64AsTheBrowserReadIt) {
  struct Case {
    const char* fragment;
    std::string bytes;
  };
  for (const Case& c : {
           // The page's own: base64url without padding, comments and all.
           Case{"mots=OyBtb2kKIyBsZXMgZnJ1aXRzCnBvbW1lCg", "; moi\n# les fruits\npomme\n"},
           Case{"mots=Pz8_Pw", "????"},
           // Standard base64, padded, broken by blanks: atob read them too.
           Case{"mots=Pz8/Pw==", "????"},
           Case{"mots=Pz8/P w\n", "????"},
       }) {
    SCOPED_TRACE(c.fragment);
    const LinkedFile read = readWordLink(c.fragment);
    EXPECT_EQ(read.fault, LinkFault::kNone);
    EXPECT_EQ(read.bytes, c.bytes);
  }
  for (const char* damaged :
       {"mots=@@@", "mots=Pz8_P", "mots=Pz=_Pw", "mots=Pz8_P==", "mots=Pz8_Pw=", "mots=Pz8%ZZ"}) {
    SCOPED_TRACE(damaged);
    EXPECT_EQ(readWordLink(damaged).fault, LinkFault::kNotBase64);
  }
}

}  // namespace
}  // namespace zz
