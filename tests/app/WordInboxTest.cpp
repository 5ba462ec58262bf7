// A word file's bytes taken in: lists offered to the run or reported as --check-words says them,
// or the refusal every display shows, listing the first faults and counting the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WordInbox.h"
#include "data/WordFile.h"

namespace zz {
namespace {

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::string> offer(GameDataSlot& slot, const std::string& text) {
  return offerWordFile(slot, bytesOf(text), "mots.txt");
}

TEST(WordInboxTest, AGoodFileIsOfferedAndARefusedOneChangesNothing) {
  GameDataSlot slot(builtInGameData());
  EXPECT_EQ(offer(slot, "# les oiseaux\nmerle\nchat huant\n"), std::vector<std::string>{});
  ASSERT_TRUE(slot.offered());
  slot.takeOffer();
  EXPECT_EQ(slot.current().categories.front().label, "les oiseaux");

  EXPECT_EQ(offer(slot, "# les oiseaux\nmerle\nchat-huant\n"),
            (std::vector<std::string>{
                "mots.txt : refusé, 1 faute / refused, 1 fault",
                "  ligne 3 : « chat-huant » : le trait d'union n'est pas une lettre du jeu ; "
                "écrivez un blanc à sa place",
                "  line 3: \"chat-huant\": the hyphen is not a letter of the game; write a blank "
                "in its place"}));
  EXPECT_FALSE(slot.offered());

  const std::string tooLarge = "# les oiseaux\n" + std::string(kMaxWordFileBytes, ';');
  EXPECT_EQ(offer(slot, tooLarge),
            std::vector<std::string>{"mots.txt : plus de 1 Mio, ce n'est pas une liste de mots / "
                                     "over 1 MiB, not a word list"});
  EXPECT_FALSE(slot.offered());
  EXPECT_EQ(slot.current().categories.front().label, "les oiseaux");
}

// One line of the count, two a fault listed, one for the rest.
TEST(WordInboxTest, ARefusalShownListsTheFirstFaultsAndCountsTheRest) {
  struct Case {
    int faults;
    std::size_t lines;
    const char* last;
  };
  for (const Case& c : {
           Case{20, 41,
                "  line 21: \"a-b\": the hyphen is not a letter of the game; write a "
                "blank in its place"},
           Case{21, 42, "  et 1 autre faute / and 1 more fault"},
           Case{25, 42, "  et 5 autres fautes / and 5 more faults"},
       }) {
    SCOPED_TRACE(c.faults);
    GameDataSlot slot(builtInGameData());
    std::string text = "# les traits\n";
    for (int k = 0; k < c.faults; ++k) text += "a-b\n";
    const std::vector<std::string> lines = offer(slot, text);
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.front(), "mots.txt : refusé, " + std::to_string(c.faults) +
                                 " fautes / refused, " + std::to_string(c.faults) + " faults");
    EXPECT_EQ(lines.back(), c.last);
  }
}

// A file wrong on every line is counted whole but kept only in part: its refusal, as the
// command line takes it, lists the kept faults and counts the others.
TEST(WordInboxTest, AFileWrongOnEveryLineIsCountedButNotKeptWhole) {
  std::string text;
  for (const char* label :
       {"# les traits\n", "# les tirets\n"}) {  // 750 words each: no list too long
    text += label;
    for (std::size_t k = 0; k < (kKeptFaults + 500) / 2; ++k) text += "a-b\n";
  }
  const WordFile file = readWordFile(bytesOf(text));
  EXPECT_EQ(file.faultCount, kKeptFaults + 500);
  ASSERT_EQ(file.faults.size(), kKeptFaults);
  EXPECT_EQ(file.faults.back().line, static_cast<int>(kKeptFaults) + 2);  // two label lines

  const TakenWordFile taken = takeWordFile(bytesOf(text), "mots.txt");
  EXPECT_FALSE(taken.lists);
  const std::vector<std::string>& lines = taken.refusal;
  ASSERT_EQ(lines.size(), 1 + 2 * kKeptFaults + 1);
  EXPECT_EQ(lines.front(), "mots.txt : refusé, 1500 fautes / refused, 1500 faults");
  EXPECT_EQ(lines.back(), "  et 500 autres fautes / and 500 more faults");
}

// The counts are read back from the stored block: five words fill a record, so a list of five
// has its end item alone in the next one, and a list of one says "mot". A label of 17 letters
// (the longest) keeps one blank before the counts' column; accented ones are shown as UTF-8.
TEST(WordInboxTest, TheCheckReportCountsEachListAsTheGameReadsIt) {
  const std::string text =
      "# les jours\nlundi\nmardi\nmercredi\njeudi\nvendredi\n"
      "# les mois d'été\njuillet\n"
      "# les fruits rouges\nfraise\ncerise\n";
  const TakenWordFile taken = takeWordFile(bytesOf(text), "mots.txt");
  ASSERT_TRUE(taken.lists) << taken.refusal.front();
  EXPECT_TRUE(taken.refusal.empty());
  EXPECT_EQ(listsReport("mots.txt", *taken.lists), (std::vector<std::string>{
                                                       "mots.txt : 3 catégories / 3 categories",
                                                       " 1 = les jours            5 mots / words",
                                                       " 2 = les mois d'été       1 mot / word",
                                                       " 3 = les fruits rouges    2 mots / words",
                                                   }));

  const TakenWordFile one = takeWordFile(bytesOf("# les oiseaux\nmerle\n"), "a.txt");
  ASSERT_TRUE(one.lists);
  EXPECT_EQ(listsReport("a.txt", *one.lists).front(), "a.txt : 1 catégorie / 1 category");
}

}  // namespace
}  // namespace zz
