// Word files as teachers' editors save them and as teachers write lists: the lines a teacher
// reads of each, the report and its notes for a file taken, the refusal for one refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/WordInbox.h"
#include "console/Printable.h"
#include "support/Utf16Text.h"

namespace zz {
namespace {

// Gives a view of the string's own storage, nothing copied, so the string must outlive the span.
// Taking data() with size() keeps zero bytes, which the UTF-16 and document cases contain. The
// cast is allowed because bytes of an object may be read through an unsigned character type.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What --check-words prints of the file: the report then the notes, or the refusal.
std::vector<std::string> linesRead(const std::string& bytes, const std::string& name = "mots.txt") {
  // The name is part of the input: it heads the report or the refusal, and a file of words with no
  // label line takes its list's label from it.
  const TakenWordFile taken = takeWordFile(bytesOf(bytes), name);
  // A refusal is already complete, with its heading, its encoding line and its faults, so it is
  // returned as it stands. The report below needs lists, which a refused file does not have.
  if (!taken.lists) return taken.refusal;
  // One heading, then one line a category. The label is padded so that the count ends 22
  // characters after the label starts: "les fruits" has 10 characters, then 11 blanks, then "2".
  // Characters are counted, not bytes, so "les fêtes" gets 12 blanks although its ê takes two
  // bytes in UTF-8.
  std::vector<std::string> lines = listsReport(name, *taken.lists);
  // Notes come after the whole report, never beside the category they are about; the expected
  // lines below depend on that order.
  lines.insert(lines.end(), taken.notes.begin(), taken.notes.end());
  return lines;
}

TEST(TeachersFiles, EachIsReadOrRefusedWithTheAdviceThatFits) {
  const struct Case {
    // Describes the case for a failure's trace and is not a file name: these cases are read under
    // the default name "mots.txt", hence that name in their headings.
    const char* file;
    std::string bytes;
    // The lines in exact order: the heading, the encoding where the file was read as Windows-1252
    // or UTF-16, then two lines for each fault or note, French before English. Two faults in a
    // Windows-1252 file make 1 + 1 + 4 = 6 lines. The heading's count is of faults, not of lines,
    // and its noun follows it in number.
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
    // The comparison is the same line for each case, so the trace is what tells which one failed.
    SCOPED_TRACE(c.file);
    // Comparing whole vectors makes an extra, missing or reordered line fail as well as a changed
    // one. EXPECT lets the remaining cases run after a failure.
    EXPECT_EQ(linesRead(c.bytes), c.lines);
  }
}

// Reads a sample document from the folder the build names in ZZ_DOCUMENTS, which must be a string
// literal since it is joined to "/" by the compiler. A file that cannot be opened gives an empty
// string and no error here; the size check in the test below catches it.
std::string documentBytes(const char* name) {
  // Binary mode keeps the bytes as stored, with no line end translated on platforms that do so.
  std::ifstream in(std::string(ZZ_DOCUMENTS "/") + name, std::ios::binary);
  // The stream buffer iterator takes each byte, white space included, where the formatted
  // istream_iterator would skip blanks. The empty braces are the end iterator.
  return {std::istreambuf_iterator<char>(in), {}};
}

// Starts in lower case and has no full stop, because it is joined after "; ", "; ou " or " et " in
// the sentences below. The presentation and the Pages or Numbers cases use it too.
const std::string kTextHowFrench =
    "enregistrez-le en texte : dans Word, Fichier > Enregistrer sous > Texte brut (.txt) ; dans "
    "LibreOffice, Fichier > Enregistrer sous > Texte (.txt) ; dans Pages, Fichier > Exporter "
    "vers > Texte brut";
// The English twin of the advice above; a change to the wording of one usually calls for the same
// change to the other, as each refusal gives both.
const std::string kTextHowEnglish =
    "save it as text: in Word, File > Save As > Plain Text (.txt); in LibreOffice, File > Save As "
    "> Text (.txt); in Pages, File > Export To > Plain Text";
// For the two spreadsheet cases, .xlsx and .ods: a sheet is to be saved as CSV, whose columns
// become the lists, so the advice also says where the label goes.
const std::string kSheetHowFrench =
    "enregistrez-le en CSV, une liste par colonne, son nom en première ligne : dans Excel, "
    "Fichier > Enregistrer sous > CSV ; dans LibreOffice, Fichier > Enregistrer sous > Texte CSV "
    "(.csv) ; dans Numbers, Fichier > Exporter vers > CSV";
const std::string kSheetHowEnglish =
    "save it as CSV, one list a column, its label in the first row: in Excel, File > Save As > "
    "CSV; in LibreOffice, File > Save As > Text CSV (.csv); in Numbers, File > Export To > CSV";

// A word processor's or a spreadsheet's own file: one fault naming it and how to save it as
// text, in place of one a line of its bytes.
TEST(TeachersFiles, ADocumentIsNamedWithHowToSaveItAsText) {
  // The opening bytes of the old Office formats, then 500 zero bytes, 508 in all. Alone they give
  // the refusal that names .doc, .xls or .ppt together; with "WordDocument" added in two-byte
  // characters, 12 letters in 24 bytes, the refusal names Word.
  const std::string oldOffice = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(500, '\0');
  const struct Case {
    // Both the trace and the name the file is read under, so it also heads the expected refusal.
    const char* name;
    // Strings with zero bytes are built with an explicit length, as a plain literal would be cut
    // at its first zero: "PK\x03\x04\x14" and five zeros make the 10 given. A new case with zeros
    // needs its length counted the same way.
    std::string bytes;
    // The sentence without the two blanks of indent, which the comparison adds.
    std::string french;
    std::string english;
  } cases[] = {
      {"liste.docx", documentBytes("liste.docx"),
       "c'est un document Word (.docx), pas du texte ; " + kTextHowFrench,
       "this is a Word document (.docx), not text; " + kTextHowEnglish},
      {"liste.odt", documentBytes("liste.odt"),
       "c'est un document LibreOffice (.odt), pas du texte ; " + kTextHowFrench,
       "this is a LibreOffice document (.odt), not text; " + kTextHowEnglish},
      {"liste.xlsx",
       std::string("PK\x03\x04\x14\0\0\0\0\0", 10) +
           "[Content_Types].xml PK\x03\x04 xl/workbook.xml",
       "c'est un classeur Excel (.xlsx), pas du texte ; " + kSheetHowFrench,
       "this is an Excel spreadsheet (.xlsx), not text; " + kSheetHowEnglish},
      {"liste.ods",
       std::string("PK\x03\x04\x14\0\0\0\0\0", 10) +
           "mimetypeapplication/vnd.oasis.opendocument.spreadsheetPK",
       "c'est un classeur LibreOffice (.ods), pas du texte ; " + kSheetHowFrench,
       "this is a LibreOffice spreadsheet (.ods), not text; " + kSheetHowEnglish},
      {"liste.pages", std::string("PK\x03\x04\x14\0\0\0\0\0", 10) + "Index/Document.iwa",
       "c'est un document Pages ou Numbers, pas du texte ; " + kTextHowFrench,
       "this is a Pages or Numbers document, not text; " + kTextHowEnglish},
      {"liste.doc", oldOffice + std::string("W\0o\0r\0d\0D\0o\0c\0u\0m\0e\0n\0t\0", 24),
       "c'est un document Word (.doc), pas du texte ; " + kTextHowFrench,
       "this is a Word document (.doc), not text; " + kTextHowEnglish},
      {"liste.ppt", oldOffice,
       "c'est un document Office (.doc, .xls ou .ppt), pas du texte ; " + kTextHowFrench,
       "this is an Office document (.doc, .xls or .ppt), not text; " + kTextHowEnglish},
      {"liste.rtf", "{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Times;}}\\f0 pomme\\par poire\\par}",
       "c'est du texte mis en forme (RTF), pas du texte brut ; dans TextEdit, Format > Convertir "
       "au format texte, puis enregistrez ; ou " +
           kTextHowFrench,
       "this is formatted text (RTF), not plain text; in TextEdit, Format > Make Plain Text, then "
       "save; or " +
           kTextHowEnglish},
      {"liste.pdf", "%PDF-1.6\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\n",
       "c'est un PDF, fait pour l'impression ; ouvrez le document d'où il vient et " +
           kTextHowFrench,
       "this is a PDF, made for printing; open the document it was made from and " +
           kTextHowEnglish},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops the test when a sample document was not found. Its empty bytes would otherwise be
    // refused as an empty file, and the failure would point at the wording instead of the missing
    // sample.
    ASSERT_GT(c.bytes.size(), 8u);
    // Exactly three lines are expected, so a fault for any line of the document's bytes would fail
    // the case. The parentheses around the vector are needed: the preprocessor does not see braces
    // as grouping and would split the macro's arguments at the commas.
    EXPECT_EQ(
        linesRead(c.bytes, c.name),
        (std::vector<std::string>{std::string(c.name) + " : refusé, 1 faute / refused, 1 fault",
                                  "  " + c.french, "  " + c.english}));
  }
}

// A sheet exported as text: a list a column, its label in the first row, each fault at the
// row and column the sheet shows; the notes of a file playing as the teacher did not write it.
TEST(TeachersFiles, SheetsAndListsAsTeachersWriteThem) {
  // As every display shows a character that takes no room.
  const std::string kZeroWidth = shownCharacter(0x200B);
  const struct Case {
    const char* file;
    // Matters most where the file has no label: "CE1_semaine 3.txt" gives the list "CE1 semaine
    // 3", the extension dropped and the underscore turned into a blank.
    std::string name;
    std::string bytes;
    // A refused file lists its faults and not its repeats: the second Pomme in the quoted CSV
    // leaves no line here. Where a file has no label, its first line still counts as a word, so
    // "Les animaux", chat and chien make 3.
    std::vector<std::string> lines;
  } cases[] = {
      {"a French spreadsheet's CSV: semicolons, its mark, CR LF",
       "classe.csv",
       "\xEF\xBB\xBFles fruits;les légumes;\r\nPomme;chou;\r\npoire;\"petit pois\";\r\n;radis;\r\n",
       {"classe.csv : 2 catégories / 2 categories", " 1 = les fruits           2 mots / words",
        " 2 = les légumes          3 mots / words"}},
      {"a CSV with commas and quotes, a word given twice and a fault",
       "classe.csv",
       "\"les fruits\",\"les arbres\"\n\"pomme\",\"chêne\"\n\"Pomme\",\"saule, pleureur\"\n",
       {"classe.csv : refusé, 1 faute / refused, 1 fault",
        "  ligne 3, colonne B : « saule, pleureur » : 2 mots sur une ligne, séparés par « , » ; "
        "écrivez un mot par ligne",
        "  line 3, column B: \"saule, pleureur\": 2 words on one line, separated by \",\"; write "
        "one word a line"}},
      {"a tab-separated export, known by its text",
       "classe.txt",
       "À la ferme\tLes fleurs\nvache\trose\ncochon\tchou–fleur\n",
       {"classe.txt : refusé, 1 faute / refused, 1 fault",
        "  ligne 3, colonne B : « chou–fleur » : le tiret « – » n'est pas une lettre du jeu ; "
        "écrivez un blanc à sa place",
        "  line 3, column B: \"chou–fleur\": the dash \"–\" is not a letter of the game; write a "
        "blank in its place"}},
      {"a label with a capital the screen lacks, the typographer's apostrophe",
       "classe.tsv",
       "À l’école\nchat\n",
       {"classe.tsv : 1 catégorie / 1 category", " 1 = à l'école            1 mot / word",
        "  ligne 1, colonne A : « À l’école » : l'écran du jeu n'a pas « À » : le nom l'écrit « à "
        "»",
        "  line 1, column A: \"À l’école\": the game's screen has no \"À\": the label writes it "
        "\"à\""}},
      {"a web page's copy: a title, invisible characters, the typographer's apostrophe",
       "mots.txt",
       "Vocabulaire : les animaux (semaine 3)\n# À la ferme\nvache\nl’âne\npou\u200Blet\n",
       {"mots.txt : refusé, 3 fautes / refused, 3 faults",
        "  ligne 1 : « Vocabulaire : les animaux (semai… » : si c'est un titre, écrivez « ; » "
        "devant : le jeu ne lit pas ces lignes",
        "  line 1: \"Vocabulaire : les animaux (semai…\": if it is a title, write \";\" in front "
        "of it: the game does not read such lines",
        "  ligne 4 : « l’âne » : l'apostrophe n'est pas une lettre du jeu ; écrivez un blanc à sa "
        "place",
        "  line 4: \"l’âne\": the apostrophe is not a letter of the game; write a blank in its "
        "place",
        "  ligne 5 : « pou" + kZeroWidth + "let » : « " + kZeroWidth +
            " » est un caractère invisible ; supprimez ce caractère invisible",
        "  line 5: \"pou" + kZeroWidth + "let\": \"" + kZeroWidth +
            "\" is an invisible character; delete this invisible character"}},
      {"words and no category: one list named after the file",
       "CE1_semaine 3.txt",
       "Les animaux\nchat\nchien\n",
       {"CE1_semaine 3.txt : 1 catégorie / 1 category", " 1 = CE1 semaine 3        3 mots / words",
        "  aucune ligne « # nom » : les mots forment une liste, nommée « CE1 semaine 3 » d'après "
        "le "
        "fichier",
        "  no \"# label\" line: the words make one list, named \"CE1 semaine 3\" after the file",
        "  ligne 1 : « Les animaux » : lu comme un mot ; si c'est le nom de la liste, écrivez « # "
        "Les animaux »",
        "  line 1: \"Les animaux\": read as a word; if it is the list's label, write \"# Les "
        "animaux\""}},
      {"words under a title",
       "mots.txt",
       "Mes mots n°3 :)\nchat\nchien\n",
       {"mots.txt : refusé, 1 faute / refused, 1 fault",
        "  ligne 1 : « Mes mots n°3 :) » : si c'est un titre, écrivez « ; » devant : le jeu ne lit "
        "pas ces lignes",
        "  line 1: \"Mes mots n°3 :)\": if it is a title, write \";\" in front of it: the game "
        "does not read such lines"}},
      {"an empty file",
       "mots.txt",
       "",
       {"mots.txt : refusé, 1 faute / refused, 1 fault", "  le fichier est vide",
        "  the file is empty"}},
      {"blank lines alone",
       "mots.txt",
       "\r\n \r\n",
       {"mots.txt : refusé, 1 faute / refused, 1 fault", "  le fichier est vide",
        "  the file is empty"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(linesRead(c.bytes, c.name), c.lines);
  }
}

// A running program's display gets the notes of a file taken, no more warnings than a screen
// shows, and a count of the rest.
TEST(TeachersFiles, TheNotesReachTheDisplays) {
  std::string text = "# les chats\n";
  // The bound is inclusive: 26 lines, numbered 2 to 27. The first chat is kept and the other 25
  // are repeats, with one note each.
  for (int k = 0; k <= 25; ++k) text += "chat\n";
  // Begins on the built-in lists, as a run does when no word file was named.
  GameDataSlot slot(builtInGameData());
  // One call does both things checked below: it offers the lists to the slot and returns what the
  // display is to say.
  const WordFileAnswer answer = answerWordFile(slot, bytesOf(text), "mots.txt");
  // Repeats are notes and not faults, so the lists are offered however many there are.
  EXPECT_TRUE(slot.offered());
  EXPECT_TRUE(answer.refusal.empty());
  // Each note shown takes two lines, French and English, and the closing count takes one. It is an
  // ASSERT because front() and back() below must not be called on an empty vector.
  ASSERT_EQ(answer.notes.size(), 2 * kShownFaults + 1);
  EXPECT_EQ(answer.notes.front(),
            "  ligne 3 : « chat » : déjà à la ligne 2 (le jeu lit les deux « CHAT ») ; la liste ne "
            "le garde qu'une fois");
  // The count is of notes, not lines: 25 repeats less the 20 shown leave 5. The number is written
  // out here, so a change to kShownFaults or to the loop's bound changes this text.
  EXPECT_EQ(answer.notes.back(), "  et 5 autres remarques / and 5 more notes");
}

}  // namespace
}  // namespace zz
