/*
 * Turns words and labels as a teacher writes them into the bytes the game stores, and words each
 * reason for refusing one in French and English. Both folds first settle the blanks with
 * `foldBlanks`, then take one character at a time: `foldWord` ends in plain capitals, `foldLabel`
 * in code page 437 with its accents. A refused character adds a complaint and nothing to the text,
 * and the lengths are measured on what is left. `mendedWord` and `mendedLabel` apply the advice
 * that needs no judgement, and their result has to be folded again to know whether it is enough.
 * The functions share no state beyond constant tables.
 */
#include "data/WordFold.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "console/Cp437.h"
#include "console/Printable.h"
#include "data/ListLimits.h"

namespace zz {
namespace {

// The letters of French (and ä, ö) with their accents, and what the board makes of them.
struct AccentFold {
  char32_t letter = 0;
  // One or two ASCII capitals: œ and æ give two, so a folded word can be longer than the written
  // one.
  std::string_view capitals;
};
// The size is written out and has to follow the entries: one set too high would leave entries
// whose letter is 0.
constexpr std::array<AccentFold, 36> kAccentFolds = {{
    {U'à', "A"}, {U'â', "A"}, {U'ä', "A"},  {U'À', "A"},  {U'Â', "A"},  {U'Ä', "A"},
    {U'é', "E"}, {U'è', "E"}, {U'ê', "E"},  {U'ë', "E"},  {U'É', "E"},  {U'È', "E"},
    {U'Ê', "E"}, {U'Ë', "E"}, {U'î', "I"},  {U'ï', "I"},  {U'Î', "I"},  {U'Ï', "I"},
    {U'ô', "O"}, {U'ö', "O"}, {U'Ô', "O"},  {U'Ö', "O"},  {U'ù', "U"},  {U'û', "U"},
    {U'ü', "U"}, {U'Ù', "U"}, {U'Û', "U"},  {U'Ü', "U"},  {U'ÿ', "Y"},  {U'Ÿ', "Y"},
    {U'ç', "C"}, {U'Ç', "C"}, {U'œ', "OE"}, {U'Œ', "OE"}, {U'æ', "AE"}, {U'Æ', "AE"},
}};

// Y is a vowel here and takes a place in the vowels' row. Small letters are not known, as the text
// tested is already in capitals.
bool isVowel(char c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y';
}

std::optional<std::string_view> accentFold(char32_t c) {
  for (const AccentFold& fold : kAccentFolds) {
    if (fold.letter == c) return fold.capitals;
  }
  return std::nullopt;
}

// Kept apart from `isDash` because a label treats them differently: "-" is an ordinary character
// there, while a dash is refused and mended to "-".
bool isHyphen(char32_t c) {
  return c == U'-' || c == 0x2010 || c == 0x2011 || c == 0x2212;
}

// The figure dash, the en and em dashes and the horizontal bar.
bool isDash(char32_t c) {
  return c >= 0x2012 && c <= 0x2015;
}

// Takes the typewriter's apostrophe, both curly single quotes and the modifier letter, any of
// which an editor may put in "l'arbre".
bool isApostrophe(char32_t c) {
  return c == U'\'' || c == U'’' || c == U'‘' || c == U'ʼ';
}

Complaint invisible(char32_t c) {
  const std::string shown = shownCharacter(c);
  return {"« " + shown + " » est un caractère invisible ; supprimez ce caractère invisible",
          "\"" + shown + "\" is an invisible character; delete this invisible character"};
}

// Why `c` cannot be in a word, and what to write instead.
Complaint notALetter(char32_t c) {
  const std::string shown = shownCharacter(c);
  if (isInvisible(c)) return invisible(c);
  if (isDash(c)) {
    return {"le tiret « " + shown + " » n'est pas une lettre du jeu ; écrivez un blanc à sa place",
            "the dash \"" + shown + "\" is not a letter of the game; write a blank in its place"};
  }
  if (isHyphen(c)) {
    return {"le trait d'union n'est pas une lettre du jeu ; écrivez un blanc à sa place",
            "the hyphen is not a letter of the game; write a blank in its place"};
  }
  if (isApostrophe(c)) {
    return {"l'apostrophe n'est pas une lettre du jeu ; écrivez un blanc à sa place",
            "the apostrophe is not a letter of the game; write a blank in its place"};
  }
  if (c >= U'0' && c <= U'9') {
    return {
        "le chiffre « " + shown + " » n'est pas une lettre du jeu ; écrivez le nombre en lettres",
        "the digit \"" + shown + "\" is not a letter of the game; write the number in words"};
  }
  return {"« " + shown + " » n'est pas une lettre du jeu (A à Z, les accents et le blanc)",
          "\"" + shown + "\" is not a letter of the game (A to Z, accented letters and the blank)"};
}

// The codes of code page 437 that are letters with accents, past ASCII.
bool isCp437Letter(std::uint8_t code) {
  return (code >= 0x80 && code <= 0x9A) || (code >= 0xA0 && code <= 0xA5) || code == 0xE1;
}

// Mirrors `mendedLabel` for the dashes and the invisible characters. The advice for œ is given in
// words alone, since no mend spells it out.
Complaint notOnScreen(char32_t c) {
  const std::string shown = shownCharacter(c);
  if (isInvisible(c)) return invisible(c);
  if (isDash(c)) {
    return {"le tiret « " + shown + " » ne s'affiche pas sur l'écran du jeu ; écrivez « - »",
            "the dash \"" + shown + "\" cannot be shown on the game's screen; write \"-\""};
  }
  if (c == U'œ' || c == U'Œ') {
    const std::string written = c == U'œ' ? "oe" : "OE";
    return {"« " + shown + " » ne s'affiche pas sur l'écran du jeu ; écrivez « " + written + " »",
            "\"" + shown + "\" cannot be shown on the game's screen; write \"" + written + "\""};
  }
  return {"« " + shown + " » ne s'affiche pas sur l'écran du jeu",
          "\"" + shown + "\" cannot be shown on the game's screen"};
}

// The code of a capital's small letter where the screen has the small letter alone: À's à.
std::optional<std::uint8_t> smallOnScreen(char32_t c) {
  char32_t small = 0;
  // In this range of Unicode a capital lies 0x20 below its small letter: À, 0xC0, gives à, 0xE0.
  // 0xD7 is the multiplication sign, not a letter, and Ÿ lies outside the range, hence its own
  // line. The 0 left in `small` means there is no small letter to try.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) small = c + 0x20;
  if (c == U'Ÿ') small = U'ÿ';
  const std::optional<std::uint8_t> code = small != 0 ? unicodeToCp437(small) : std::nullopt;
  if (code && isCp437Letter(*code)) return code;
  return std::nullopt;
}

// Compares the finished complaints, so a character repeated in a word is said once: "1-1-1" gives
// one complaint for the digit and one for the hyphen, while "1-2" gives two digits and the hyphen.
void addOnce(std::vector<Complaint>& complaints, Complaint complaint) {
  if (std::find(complaints.begin(), complaints.end(), complaint) == complaints.end()) {
    complaints.push_back(std::move(complaint));
  }
}

// Blanks at either end dropped, a run of them taken as one, tabs as blanks.
std::u32string foldBlanks(std::u32string_view written) {
  std::u32string out;
  bool blankPending = false;
  for (const char32_t c : written) {
    if (isBlank(c)) {
      blankPending = !out.empty();
      continue;
    }
    if (blankPending) out += U' ';
    blankPending = false;
    out += c;
  }
  return out;
}

std::string count(int n) {
  return std::to_string(n);
}

}  // namespace

bool isBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x202F;
}

bool isInvisible(char32_t c) {
  return c == 0x00AD || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// Blanks are put in one for one and not merged, since `foldWord` does that later. "L'arc-en-ciel"
// gives "L arc en ciel"; characters without a mend, such as digits, pass through and are refused
// again when folded.
std::u32string mendedWord(std::u32string_view written) {
  std::u32string out;
  for (const char32_t c : written) {
    if (isHyphen(c) || isDash(c) || isApostrophe(c)) {
      out += U' ';
    } else if (!isInvisible(c)) {
      out += c;
    }
  }
  return out;
}

std::u32string mendedLabel(std::u32string_view written) {
  std::u32string out;
  for (const char32_t c : written) {
    if (isDash(c)) {
      out += U'-';
    } else if (!isInvisible(c)) {
      out += c;
    }
  }
  return out;
}

// The text is built even when there are complaints, without the refused characters. An empty word
// raises no complaint here, unlike an empty label in `foldLabel`.
Folded foldWord(std::u32string_view written) {
  Folded folded;
  for (const char32_t c : foldBlanks(written)) {
    if (c >= U'A' && c <= U'Z') {
      folded.text += static_cast<char>(c);
    } else if (c >= U'a' && c <= U'z') {
      folded.text += static_cast<char>(c - U'a' + U'A');
    } else if (c == U' ') {
      folded.text += ' ';
    } else if (const auto capitals = accentFold(c)) {
      folded.text += *capitals;
    } else {
      addOnce(folded.complaints, notALetter(c));
    }
  }
  // Measured after folding, as the board shows the folded letters: "cœur" counts as COEUR, 5
  // characters with 3 vowels and 2 consonants. Each occurrence of a letter counts, and a blank
  // adds to the length but to neither row. The three bounds are tested apart, so one word can
  // break several and be told of each.
  const int length = static_cast<int>(folded.text.size());
  const int vowels =
      static_cast<int>(std::count_if(folded.text.begin(), folded.text.end(), isVowel));
  const int consonants = static_cast<int>(std::count_if(
      folded.text.begin(), folded.text.end(), [](char c) { return c != ' ' && !isVowel(c); }));
  if (length > limits::kWordLength) {
    folded.complaints.push_back({"le mot a " + count(length) + " caractères, blancs compris ; " +
                                     count(limits::kWordLength) + " au plus",
                                 "the word has " + count(length) +
                                     " characters, blanks included; " + count(limits::kWordLength) +
                                     " at most"});
  }
  if (consonants > limits::kConsonants) {
    folded.complaints.push_back(
        {"le mot a " + count(consonants) + " consonnes ; le tableau en montre " +
             count(limits::kConsonants) + " au plus",
         "the word has " + count(consonants) + " consonants; the board shows " +
             count(limits::kConsonants) + " at most"});
  }
  if (vowels > limits::kVowels) {
    folded.complaints.push_back({"le mot a " + count(vowels) + " voyelles ; le tableau en montre " +
                                     count(limits::kVowels) + " au plus",
                                 "the word has " + count(vowels) + " vowels; the board shows " +
                                     count(limits::kVowels) + " at most"});
  }
  return folded;
}

Folded foldLabel(std::u32string_view written) {
  Folded folded;
  for (const char32_t c : foldBlanks(written)) {
    // Printable ASCII has the same codes in code page 437 and is copied as it is. Tabs do not
    // reach this test, as `foldBlanks` has made blanks of them.
    if (c >= 0x20 && c <= 0x7E) {
      folded.text += static_cast<char>(c);
      continue;
    }
    if (isApostrophe(c)) {
      folded.text += '\'';
      continue;
    }
    const std::optional<std::uint8_t> code = unicodeToCp437(c);
    // The letter itself is tried before its small form, so a capital the page holds, such as É, is
    // kept, while À falls to the next branch and becomes à with a note.
    if (code && isCp437Letter(*code)) {
      // From here the text may hold bytes above 0x7F that are not UTF-8; it has to pass through
      // `cp437ToUtf8` before it goes into a message.
      folded.text += static_cast<char>(*code);
    } else if (const std::optional<std::uint8_t> small = smallOnScreen(c)) {
      folded.text += static_cast<char>(*small);
      const std::string shown = shownCharacter(c);
      const std::string smallShown = cp437ToUtf8(std::string(1, static_cast<char>(*small)));
      addOnce(folded.notes,
              {"l'écran du jeu n'a pas « " + shown + " » : le nom l'écrit « " + smallShown + " »",
               "the game's screen has no \"" + shown + "\": the label writes it \"" + smallShown +
                   "\""});
    } else {
      addOnce(folded.complaints, notOnScreen(c));
    }
  }
  // One byte is one character on the screen in this code page, so the size is the width the label
  // takes.
  const int length = static_cast<int>(folded.text.size());
  // Asked for when nothing else was said: a label made up of refused characters also folds to an
  // empty text, but it was written and has its own complaints.
  if (length == 0 && folded.complaints.empty()) {
    folded.complaints.push_back({"la catégorie n'a pas de nom ; écrivez-le après le #",
                                 "the category has no label; write it after the #"});
  }
  if (length > limits::kLabelLength) {
    folded.complaints.push_back(
        {"le nom a " + count(length) + " caractères ; le tableau des champions en montre " +
             count(limits::kLabelLength) + " au plus",
         "the label has " + count(length) + " characters; the champions table shows " +
             count(limits::kLabelLength) + " at most"});
  }
  return folded;
}

}  // namespace zz
