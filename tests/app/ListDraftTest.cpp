// The page's editor's side: a teacher's text told back as its script reads it (faults by line
// with their mends, or the lists' summary and notes), and lists taken written back as a text
// that plays the same lists.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "app/ListDraft.h"
#include "app/WordInbox.h"
#include "data/WordFile.h"

namespace zz {
namespace {

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string report(const std::string& text) {
  return draftReport(bytesOf(text));
}

// A record of the report and its fields, as the page's script splits them.
std::string record(std::initializer_list<std::string_view> fields) {
  std::string out(1, kDraftRecord);
  for (const std::string_view field : fields) {
    if (out.size() > 1) out += kDraftField;
    out += field;
  }
  return out;
}

const std::string kHead = "mes listes.txt" + std::string(1, kDraftField);

TEST(ListDraftTest, ARefusedTextGivesItsFaultsByLineWithTheirMends) {
  EXPECT_EQ(report("# les oiseaux\nmerle\nchat-huant\n"),
            kHead + "0" +
                record({"F", "3",
                        "ligne 3 : « chat-huant » : le trait d'union n'est pas une lettre du jeu ; "
                        "écrivez un blanc à sa place",
                        "line 3: \"chat-huant\": the hyphen is not a letter of the game; write a "
                        "blank in its place",
                        "chat huant"}));

  // Words parted by commas: their mend puts one a line. A digit has no mend.
  EXPECT_EQ(report("# les fruits\npomme, poire\nmot1\n"),
            kHead + "0" +
                record({"F", "2",
                        "ligne 2 : « pomme, poire » : 2 mots sur une ligne, séparés par « , » ; "
                        "écrivez un mot par ligne",
                        "line 2: \"pomme, poire\": 2 words on one line, separated by \",\"; write "
                        "one word a line",
                        "pomme\npoire"}) +
                record({"F", "3",
                        "ligne 3 : « mot1 » : le chiffre « 1 » n'est pas une lettre du jeu ; "
                        "écrivez le nombre en lettres",
                        "line 3: \"mot1\": the digit \"1\" is not a letter of the game; write the "
                        "number in words"}));
}

TEST(ListDraftTest, ATakenTextGivesItsListsAndItsNotes) {
  EXPECT_EQ(report("# les fruits\nPomme\npoire\npomme\n\n# les légumes\nchou\n"),
            kHead + "0" + record({"L", "# les fruits\nPOMME\nPOIRE\n\n# les légumes\nCHOU\n"}) +
                record({"N", "4",
                        "ligne 4 : « pomme » : déjà à la ligne 2 (le jeu lit les deux « POMME ») ; "
                        "la liste ne le garde qu'une fois",
                        "line 4: \"pomme\": already on line 2 (the game reads both as \"POMME\"); "
                        "the list keeps it once",
                        ""}));
  // Words with no "# label" line: one list, named after the editor's file, and said so.
  EXPECT_EQ(report("lundi\nmardi\n"),
            kHead + "0" + record({"L", "# mes listes\nLUNDI\nMARDI\n"}) +
                record({"N", "0",
                        "aucune ligne « # nom » : les mots forment une liste, nommée « mes "
                        "listes » d'après le fichier",
                        "no \"# label\" line: the words make one list, named \"mes listes\" after "
                        "the file"}));
}

TEST(ListDraftTest, ATextGoneWrongEverywhereListsAHundredFaultsAndCountsTheRest) {
  // One fault a line, on lines 2 to 151.
  std::string text = "# les nombres\n";
  for (int k = 0; k < 150; ++k) text += "mot1\n";
  const std::string answer = report(text);
  EXPECT_TRUE(answer.starts_with(kHead + "50" + record({"F", "2"})));
  EXPECT_NE(answer.find(record({"F", "101"})), std::string::npos);
  EXPECT_EQ(answer.find(record({"F", "102"})), std::string::npos);

  const std::string tooLarge = "# les oiseaux\n" + std::string(kMaxWordFileBytes, ';');
  EXPECT_EQ(report(tooLarge), kHead + "0" +
                                  record({"F", "0",
                                          "mes listes.txt : plus de 1 Mio, ce n'est pas une "
                                          "liste de mots / over 1 MiB, not a word list",
                                          ""}));
}

TEST(ListDraftTest, ListsTakenAreWrittenBackAsATextThatPlaysThemAgain) {
  const WordFile months = readWordFile(
      bytesOf("; pour le CE1\n# les mois\njanvier\nfévrier\n\n# les jours\nLundi\nchat-huant\n"
              "porc épic\n"),
      "mots.txt");
  // The hyphen refuses that file: the one without it is written back.
  ASSERT_FALSE(months.data);
  const WordFile taken = readWordFile(
      bytesOf("; pour le CE1\n# les mois\njanvier\nfévrier\n\n# les jours\nLundi\nporc épic\n"),
      "mots.txt");
  ASSERT_TRUE(taken.data);
  EXPECT_EQ(draftOfLists(*taken.data),
            "# les mois\nJANVIER\nFEVRIER\n\n# les jours\nLUNDI\nPORC EPIC\n");

  // Whatever the lists came from, their text reads back to the very lists.
  for (const std::string& from : {
           std::string("# Les Légumes d'été\nharicot vert\nCÉLERI\n# Noël\nbûche\nœuf\n"),
           std::string("lundi\nmardi\n"),
           std::string("les fruits,les légumes\npomme,chou\npoire,\n"),
           std::string("# les fruits\npomme\nPomme\npoire\n"),
       }) {
    const WordFile first = readWordFile(bytesOf(from), "classe.txt");
    ASSERT_TRUE(first.data) << from;
    const std::string draft = draftOfLists(*first.data);
    const WordFile again = readWordFile(bytesOf(draft), "autre.txt");
    ASSERT_TRUE(again.data) << draft;
    EXPECT_EQ(again.data->block, first.data->block) << draft;
    EXPECT_EQ(again.data->categories, first.data->categories) << draft;
  }
}

}  // namespace
}  // namespace zz
