// A word file handed to the running program: its lists offered, or its refusal as the window
// and the page show it, listing the first faults and counting the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/WordFileOffer.h"

namespace zz {
namespace {

std::vector<std::string> offer(GameDataSlot& slot, const std::string& text) {
  return offerWordFile(slot, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                       "mots.txt");
}

TEST(WordFileOfferTest, AGoodFileIsOfferedAndARefusedOneChangesNothing) {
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
TEST(WordFileOfferTest, ARefusalShownListsTheFirstFaultsAndCountsTheRest) {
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
// command line prints it, lists the kept faults and counts the others.
TEST(WordFileOfferTest, AFileWrongOnEveryLineIsCountedButNotKeptWhole) {
  std::string text;
  for (const char* label :
       {"# les traits\n", "# les tirets\n"}) {  // 750 words each: no list too long
    text += label;
    for (std::size_t k = 0; k < (kKeptFaults + 500) / 2; ++k) text += "a-b\n";
  }
  const WordFile file =
      readWordFile({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  EXPECT_EQ(file.faultCount, kKeptFaults + 500);
  ASSERT_EQ(file.faults.size(), kKeptFaults);
  EXPECT_EQ(file.faults.back().line, static_cast<int>(kKeptFaults) + 2);  // two label lines

  const std::vector<std::string> lines = refusalLines("mots.txt", file);
  ASSERT_EQ(lines.size(), 1 + 2 * kKeptFaults + 1);
  EXPECT_EQ(lines.front(), "mots.txt : refusé, 1500 fautes / refused, 1500 faults");
  EXPECT_EQ(lines.back(), "  et 500 autres fautes / and 500 more faults");
}

}  // namespace
}  // namespace zz
