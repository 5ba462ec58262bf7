// Word files as teachers' editors save them and as teachers write lists: the lines a teacher
// reads of each, the report and its notes for a file taken, the refusal for one refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WordInbox.h"
#include "support/Utf16Text.h"

namespace zz {
namespace {

// The span borrows the string's own buffer, so the string has to outlive it; both callers pass a
// string that lives through the call. Its length is the string's size, not a search for a
// terminator, so the zero bytes in UTF-16 text count like any others: a plain "p" there is 0x70
// beside 0x00.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
  // Read as unsigned, so that a byte such as \xEA comes out as 234 even where plain char is
  // signed.
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What --check-words prints of the file: the report then the notes, or the refusal.
std::vector<std::string> linesRead(const std::string& bytes) {
  // The name given here is the one that opens the first line of the report or refusal, which is
  // why the expected lines below begin with "mots.txt".
  const TakenWordFile taken = takeWordFile(bytesOf(bytes), "mots.txt");
  // Tested before the lists are dereferenced below, since a refused file holds none. The refusal
  // goes back as it is: a line on the encoding, where there is one, is already in it, right after
  // the count of faults.
  if (!taken.lists) return taken.refusal;
  std::vector<std::string> lines = listsReport("mots.txt", *taken.lists);
  // Notes come after the categories. For the French Windows file that gives the count of
  // categories, the line of "les fêtes", then "lu comme Windows-1252".
  lines.insert(lines.end(), taken.notes.begin(), taken.notes.end());
  return lines;
}

// The whole vector is compared for each file, so the order, number, spacing and wording of the
// lines all count. A refusal has one line for the count, one for the encoding if it was not plain
// UTF-8, and two a fault, French then English: the Windows-1252 file with two faults gives 1 + 1 +
// 2 × 2 = 6 lines, the numbered list with three gives 1 + 2 × 3 = 7.
TEST(TeachersFiles, EachIsReadOrRefusedWithTheAdviceThatFits) {
  const struct Case {
    // Only a label for the trace of a failure; the reader under test never sees it.
    const char* file;
    // The bytes exactly as saved, line ends included. A literal is broken after an escape such as
    // \xEA when the next letter is itself a hex digit, as the "c" of "che" is: unbroken, the
    // escape would swallow it.
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"Word's plain text on a French Windows",
       "# les f\xEAtes\r\nNo\xEBl\r\nP\xE2ques\r\n\x9C"
       "uf\r\n",
       {"mots.txt : 1 catégorie / 1 category", " 1 = les fêtes            3 mots / words",
        "  lu comme Windows-1252 / read as Windows-1252"}},
      {"Windows-1252 with a byte it has no character for",
       "# les f\xEAtes\nNo\x81l\nP\xE2ques-fleuries\n",
       {"mots.txt : refusé, 2 fautes / refused, 2 faults",
        "  lu comme Windows-1252 / read as Windows-1252",
        "  ligne 2 : l'octet 0x81 n'est aucun caractère en Windows-1252 ; enregistrez le fichier "
        "en UTF-8",
        "  line 2: byte 0x81 is no character in Windows-1252; save the file as UTF-8",
        "  ligne 3 : « Pâques-fleuries » : le trait d'union n'est pas une lettre du jeu ; écrivez "
        "un blanc à sa place",
        "  line 3: \"Pâques-fleuries\": the hyphen is not a letter of the game; write a blank in "
        "its place"}},
      {"Notepad's Unicode",
       utf16WithMark(u"# les fruits\r\npomme\r\npêche\r\n", true),
       {"mots.txt : 1 catégorie / 1 category", " 1 = les fruits           2 mots / words",
        "  lu comme UTF-16 / read as UTF-16"}},
      {"UTF-16 the other way round",
       utf16WithMark(u"# les fruits\npomme\npêche", false),
       {"mots.txt : 1 catégorie / 1 category", " 1 = les fruits           2 mots / words",
        "  lu comme UTF-16 / read as UTF-16"}},
      {"UTF-16 cut short",
       utf16WithMark(u"# les fruits\r\npomme\r\np\xD83D"
                     u"che\r\n",
                     true) +
           "\n",
       {"mots.txt : refusé, 2 fautes / refused, 2 faults", "  lu comme UTF-16 / read as UTF-16",
        "  ligne 3 : un caractère UTF-16 est coupé en deux ; enregistrez le fichier en UTF-8",
        "  line 3: a UTF-16 character is cut in two; save the file as UTF-8",
        "  ligne 4 : le fichier finit par un octet seul, la moitié d'un caractère UTF-16 ; "
        "enregistrez-le en UTF-8",
        "  line 4: the file ends on a lone byte, half a UTF-16 character; save it as UTF-8"}},
      {"UTF-8 by its mark, broken",
       "\xEF\xBB\xBF# les fruits\npomme\np\xEA"
       "che\n",
       {"mots.txt : refusé, 1 faute / refused, 1 fault",
        "  ligne 3 : ce n'est pas du texte UTF-8 ; enregistrez le fichier en UTF-8",
        "  line 3: this is not UTF-8 text; save the file as UTF-8"}},
      {"Old Mac line ends",
       "# les fruits\rpomme\r\rpoire-williams\r",
       {"mots.txt : refusé, 1 faute / refused, 1 fault",
        "  ligne 4 : « poire-williams » : le trait d'union n'est pas une lettre du jeu ; écrivez "
        "un blanc à sa place",
        "  line 4: \"poire-williams\": the hyphen is not a letter of the game; write a blank in "
        "its place"}},
      {"A numbered list",
       "# les fruits\n1. cerise\n2) pomme\n3 - prune\n",
       {"mots.txt : refusé, 3 fautes / refused, 3 faults",
        "  ligne 2 : « 1. cerise » : enlevez la numérotation « 1. » ; le jeu suit déjà l'ordre des "
        "lignes",
        "  line 2: \"1. cerise\": remove the numbering \"1.\"; the game already follows the order "
        "of the lines",
        "  ligne 3 : « 2) pomme » : enlevez la numérotation « 2) » ; le jeu suit déjà l'ordre des "
        "lignes",
        "  line 3: \"2) pomme\": remove the numbering \"2)\"; the game already follows the order "
        "of the lines",
        "  ligne 4 : « 3 - prune » : enlevez la numérotation « 3 - » ; le jeu suit déjà l'ordre "
        "des lignes",
        "  line 4: \"3 - prune\": remove the numbering \"3 -\"; the game already follows the order "
        "of the lines"}},
      {"A bulleted list",
       "# les fruits\n- banane\n* kiwi\n• poire\n– figue\n— datte\n",
       {"mots.txt : refusé, 5 fautes / refused, 5 faults",
        "  ligne 2 : « - banane » : enlevez la puce « - » ; un mot par ligne suffit",
        "  line 2: \"- banane\": remove the bullet \"-\"; one word a line is enough",
        "  ligne 3 : « * kiwi » : enlevez la puce « * » ; un mot par ligne suffit",
        "  line 3: \"* kiwi\": remove the bullet \"*\"; one word a line is enough",
        "  ligne 4 : « • poire » : enlevez la puce « • » ; un mot par ligne suffit",
        "  line 4: \"• poire\": remove the bullet \"•\"; one word a line is enough",
        "  ligne 5 : « – figue » : enlevez la puce « – » ; un mot par ligne suffit",
        "  line 5: \"– figue\": remove the bullet \"–\"; one word a line is enough",
        "  ligne 6 : « — datte » : enlevez la puce « — » ; un mot par ligne suffit",
        "  line 6: \"— datte\": remove the bullet \"—\"; one word a line is enough"}},
      {"Words in a sentence",
       "# les fruits\npomme, poire, fraise\nkiwi ; melon\n",
       {"mots.txt : refusé, 2 fautes / refused, 2 faults",
        "  ligne 2 : « pomme, poire, fraise » : 3 mots sur une ligne, séparés par « , » ; écrivez "
        "un mot par ligne",
        "  line 2: \"pomme, poire, fraise\": 3 words on one line, separated by \",\"; write one "
        "word a line",
        "  ligne 3 : « kiwi ; melon » : 2 mots sur une ligne, séparés par « ; » ; écrivez un mot "
        "par ligne",
        "  line 3: \"kiwi ; melon\": 2 words on one line, separated by \";\"; write one word a "
        "line"}},
      {"Headings as in a document",
       "Les fruits :\npomme\npoire-williams\nLes légumes :\nchou-fleur\n",
       {"mots.txt : refusé, 4 fautes / refused, 4 faults",
        "  ligne 1 : « Les fruits : » : pour ouvrir une catégorie, écrivez « # Les fruits »",
        "  line 1: \"Les fruits :\": to open a category, write \"# Les fruits\"",
        "  ligne 3 : « poire-williams » : le trait d'union n'est pas une lettre du jeu ; écrivez "
        "un blanc à sa place",
        "  line 3: \"poire-williams\": the hyphen is not a letter of the game; write a blank in "
        "its place",
        "  ligne 4 : « Les légumes : » : pour ouvrir une catégorie, écrivez « # Les légumes »",
        "  line 4: \"Les légumes :\": to open a category, write \"# Les légumes\"",
        "  ligne 5 : « chou-fleur » : le trait d'union n'est pas une lettre du jeu ; écrivez un "
        "blanc à sa place",
        "  line 5: \"chou-fleur\": the hyphen is not a letter of the game; write a blank in its "
        "place"}},
      {"A word given twice",
       "# les fruits\nPomme\npoire\npomme\nPOMME\n# les couleurs\npomme\n",
       {"mots.txt : 2 catégories / 2 categories", " 1 = les fruits           2 mots / words",
        " 2 = les couleurs         1 mot / word",
        "  ligne 4 : « pomme » : déjà à la ligne 2 (le jeu lit les deux « POMME ») ; la liste ne "
        "le garde qu'une fois",
        "  line 4: \"pomme\": already on line 2 (the game reads both as \"POMME\"); the list keeps "
        "it once",
        "  ligne 5 : « POMME » : déjà à la ligne 2 (le jeu lit les deux « POMME ») ; la liste ne "
        "le garde qu'une fois",
        "  line 5: \"POMME\": already on line 2 (the game reads both as \"POMME\"); the list keeps "
        "it once"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // EXPECT rather than ASSERT, so one file read wrongly does not keep the later ones from being
    // tried.
    EXPECT_EQ(linesRead(c.bytes), c.lines);
  }
}

// A running program's display gets the notes of a file taken, no more warnings than a screen
// shows, and a count of the rest.
TEST(TeachersFiles, TheNotesReachTheDisplays) {
  std::string text = "# les chats\n";
  for (int k = 0; k <= 25; ++k) text += "chat\n";
  GameDataSlot slot(builtInGameData());
  const WordFileAnswer answer = answerWordFile(slot, bytesOf(text), "mots.txt");
  // Repeats are notes and not faults: the lists are offered all the same, and the refusal stays
  // empty.
  EXPECT_TRUE(slot.offered());
  EXPECT_TRUE(answer.refusal.empty());
  // Two lines for a note shown, and one more for the count of the rest. ASSERT stops the test here
  // on a wrong size, because front() and back() below must not be called on an empty vector.
  ASSERT_EQ(answer.notes.size(), 2 * kShownFaults + 1);
  EXPECT_EQ(answer.notes.front(),
            "  ligne 3 : « chat » : déjà à la ligne 2 (le jeu lit les deux « CHAT ») ; la liste ne "
            "le garde qu'une fois");
  // 25 notes less the 20 shown leave 5. This closing line holds both languages, so it adds one
  // line and not two.
  EXPECT_EQ(answer.notes.back(), "  et 5 autres remarques / and 5 more notes");
}

}  // namespace
}  // namespace zz
