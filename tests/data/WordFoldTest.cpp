// Words and labels as a teacher writes them, folded into what the board and the menus show.
#include <gtest/gtest.h>

#include <string>

#include "console/Utf8.h"
#include "data/WordFold.h"

namespace zz {
namespace {

std::string frenchOf(const Folded& folded) {
  std::string out;
  for (const Complaint& complaint : folded.complaints) out += complaint.french + "\n";
  return out;
}

struct FoldCase {
  const char* written;
  const char* stored;
};

TEST(FoldWord, GivesTheCapitalsTheBoardShows) {
  const FoldCase cases[] = {
      {"chat", "CHAT"},
      {"Hibou", "HIBOU"},
      {"éléphant", "ELEPHANT"},
      {"fenêtre", "FENETRE"},
      {"Noël", "NOEL"},
      {"maïs", "MAIS"},
      {"août", "AOUT"},
      {"où", "OU"},
      {"ça", "CA"},
      {"bœuf", "BOEUF"},
      {"Œil", "OEIL"},
      {"cæcum", "CAECUM"},
      {"ÀÂÄÉÈÊËÎÏ", "AAAEEEEII"},
      {"ÔÖÙÛÜŸÇÆ", "OOUUUYCAE"},
      {"à côté", "A COTE"},
      // The ends dropped, a run of blanks taken as one, a tab as a blank: a name of several
      // words is typed with one blank between them.
      {"  raton   laveur \t", "RATON LAVEUR"},
      {"raton\tlaveur", "RATON LAVEUR"},
      {"raton\u00A0laveur\u202F", "RATON LAVEUR"},
  };
  for (const FoldCase& c : cases) {
    const Folded folded = foldWord(decodeUtf8(c.written));
    EXPECT_EQ(frenchOf(folded), "") << c.written;
    EXPECT_EQ(folded.text, c.stored) << c.written;
  }
}

struct RefusalCase {
  const char* written;
  const char* complaint;  // a part of the French complaint
};

// Nothing but letters and blanks can be typed, and the data's own separators (the comma, the
// quote, the end item "*") would break the list: all are refused, saying what to write.
TEST(FoldWord, RefusesWhatCannotBeTyped) {
  const RefusalCase cases[] = {
      {"chat-huant",
       "le trait d'union n'est pas une lettre du jeu ; écrivez un blanc à sa place\n"},
      {"aujourd'hui", "l'apostrophe n'est pas une lettre du jeu ; écrivez un blanc à sa place\n"},
      {"l’aigle", "l'apostrophe"},
      {"dix7", "le chiffre « 7 » n'est pas une lettre du jeu ; écrivez le nombre en lettres"},
      {"señor", "« ñ » n'est pas une lettre du jeu"},
      {"pie,geai", "« , » n'est pas une lettre"},
      {"*", "« * » n'est pas une lettre"},
      {"\"chat\"", "« \" » n'est pas une lettre"},
      {"chat\x1B[2J", "« <U+001B> » n'est pas une lettre"},
      {"ch\xC2\x9B"
       "at",
       "« <U+009B> » n'est pas une lettre"},
  };
  for (const RefusalCase& c : cases) {
    const Folded folded = foldWord(decodeUtf8(c.written));
    EXPECT_NE(frenchOf(folded).find(c.complaint), std::string::npos)
        << c.written << " gave: " << frenchOf(folded);
  }
}

TEST(FoldWord, NamesEachWrongCharacterOnce) {
  const Folded folded = foldWord(decodeUtf8("porte-clés-à-vis"));
  EXPECT_EQ(folded.complaints.size(), 1u);
  EXPECT_EQ(foldWord(decodeUtf8("c'est-à-dire")).complaints.size(), 2u);
}

struct BoundCase {
  const char* written;
  const char* complaint;  // "" where the word is at the bound and accepted
};

// The board's rows hold 11 letters each (columns 15 to 25), the answer row 22 characters.
TEST(FoldWord, KeepsToTheBoardsRoom) {
  const BoundCase cases[] = {
      {"COQUILLE SAINT JACQUES", ""},
      {"BABAB ABABA BABAB ABAB", ""},
      {"BABAB ABABA BABAB ABABA", "le mot a 23 caractères, blancs compris ; 22 au plus\n"},
      {"BCDFGHJKLMN", ""},
      {"BCDFG HJKLMN", ""},
      {"BCDFGHJKLMNP", "le mot a 12 consonnes ; le tableau en montre 11 au plus\n"},
      {"AEIOUYAEIOU", ""},
      {"AEIOUYAEIOUY", "le mot a 12 voyelles ; le tableau en montre 11 au plus\n"},
      {"BCDFGHJKLMNAEIOUYAEIOU", ""},
      // The folded letters count: "œ" takes two cells.
      {"œœœœœœ", "le mot a 12 voyelles"},
      {"A", ""},
  };
  for (const BoundCase& c : cases) {
    const Folded folded = foldWord(decodeUtf8(c.written));
    if (*c.complaint == '\0') {
      EXPECT_EQ(frenchOf(folded), "") << c.written;
    } else {
      EXPECT_NE(frenchOf(folded).find(c.complaint), std::string::npos)
          << c.written << " gave: " << frenchOf(folded);
    }
  }
}

// Labels keep their accents, in the PC's codes; the champions table leaves them 17 cells.
TEST(FoldLabel, KeepsAccentsAndFitsTheChampionsTable) {
  const BoundCase cases[] = {
      {"les crustacés", ""},
      {"CE2 : semaine 12!", ""},
      {"éèêëàâäùûüçîïôöÿÉ", ""},
      {"les mots de la sem",
       "le nom a 18 caractères ; le tableau des champions en montre 17 au plus\n"},
      {"", "la catégorie n'a pas de nom"},
      {"   ", "la catégorie n'a pas de nom"},
      {"les cœurs", "« œ » ne s'affiche pas sur l'écran du jeu ; écrivez « oe »\n"},
      {"les ♥", "« ♥ » ne s'affiche pas"},
      {"les ═══", "« ═ » ne s'affiche pas"},
      {"ligne\x1B[31m", "« <U+001B> » ne s'affiche pas"},
  };
  for (const BoundCase& c : cases) {
    const Folded folded = foldLabel(decodeUtf8(c.written));
    if (*c.complaint == '\0') {
      EXPECT_EQ(frenchOf(folded), "") << c.written;
    } else {
      EXPECT_NE(frenchOf(folded).find(c.complaint), std::string::npos)
          << c.written << " gave: " << frenchOf(folded);
    }
  }
  EXPECT_EQ(foldLabel(decodeUtf8("  les  crustacés ")).text, "les crustac\x82s");
  EXPECT_EQ(foldLabel(decodeUtf8("Ça, déjà")).text,
            "\x80"
            "a, d\x82j\x85");
}

}  // namespace
}  // namespace zz
