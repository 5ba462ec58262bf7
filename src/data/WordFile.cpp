/*
 * Turns the bytes of a word file into playable lists, or into the faults that refuse it.
 * `readWordFile` picks one of three routes in a fixed order: a document that gets one piece of
 * advice, a sheet read column by column, or plain text read line by line. The last two feed a
 * `Reader`, which holds one open category at a time: `openCategory` closes the one before,
 * `addLine` and `addWord` fill it, and `closeCategory` moves its list to `lists_`. Reading goes on
 * after a fault so that the rest is checked too, and `finish`, called once at the end, hands over
 * the data with its warnings or the faults alone.
 */
#include "data/WordFile.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "console/Cp437.h"
#include "console/Printable.h"
#include "console/Utf8.h"
#include "data/ListLimits.h"
#include "data/SheetRows.h"
#include "data/TeachersDocument.h"
#include "data/WordFold.h"
#include "data/WrittenLine.h"

namespace zz {
namespace {

// Counted in characters of the file, before `shownCharacter` turns each into text, so the quoted
// string can be longer in bytes. A text of 33 characters gives its first 32 and the ellipsis.
constexpr std::size_t kQuotedLength = 32;

std::string quote(std::u32string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < kQuotedLength; ++i) out += shownCharacter(text[i]);
  if (text.size() > kQuotedLength) out += "…";
  return out;
}

Complaint wordBeforeFirstCategory() {
  return {"un mot avant la première catégorie ; ouvrez-la par une ligne « # nom »",
          "a word before the first category; open it with a line \"# label\""};
}

// The letters count from 1 and have no zero, hence the `column - 1` in both the digit and the
// step. Column 26 gives 25 % 26, "Z", and stops as 25 / 26 is 0; column 28 gives "B", then 27 / 26
// = 1 gives "A" in front: "AB". Column 0 gives an empty name.
std::string columnName(int column) {
  std::string name;
  for (; column > 0; column = (column - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
  }
  return name;
}

// Whether a line opens a category: "# label", or a heading "Les fruits :".
std::string utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) appendUtf8(out, c);
  return out;
}

bool opensCategory(std::u32string_view text) {
  return text.starts_with(U'#') || text.ends_with(U':');
}

// The label a file without a "# label" line plays its list under: the file's own name without
// its folder and extension, "_" as a blank, cut to the label's room; "mots" where it shows
// nothing the screen has.
Folded labelAfter(std::string_view fileName) {
  // Both kinds of slash are looked for, whatever the platform, so a path written either way loses
  // its folders.
  if (const std::size_t slash = fileName.find_last_of("/\\"); slash != std::string_view::npos) {
    fileName.remove_prefix(slash + 1);
  }
  // Just the last extension goes: "a.b.txt" becomes "a.b". A name whose one dot comes first, such
  // as ".mots", is kept whole, as cutting there would leave nothing.
  if (const std::size_t dot = fileName.rfind('.'); dot != std::string_view::npos && dot > 0) {
    fileName.remove_suffix(fileName.size() - dot);
  }
  std::u32string name = decodeUtf8(fileName);
  std::replace(name.begin(), name.end(), U'_', U' ');
  // Cut while still one element a character, so that no UTF-8 sequence is split. `foldLabel`
  // writes at most one byte a character, so after this cut it cannot find the label too long; what
  // it can still refuse is an empty name or a character the screen lacks.
  if (name.size() > static_cast<std::size_t>(limits::kLabelLength)) {
    name.resize(limits::kLabelLength);
  }
  Folded label = foldLabel(trimmed(name));
  if (!label.complaints.empty()) label = foldLabel(U"mots");
  return label;
}

// A category as the file opens it: where, and its words so far.
struct OpenCategory {
  // Stays 0 for the one list named after the file, which no line opens.
  int line = 0;
  std::string quoted;
  WordList list;
  std::unordered_map<std::string, int> wordLines;  // each word kept, folded, and the line giving it
  bool stored = true;    // false past the eighth: still checked, never kept
  bool tooMany = false;  // past the counter's bound: checked, not kept
};

class Reader {
 public:
  // `oneListName`: the label of the one list of a file with no line opening a category.
  explicit Reader(std::optional<Folded> oneListName) : oneListName_(std::move(oneListName)) {}

  // Each line ends up as a comment, a title, a label, a heading or words, and the order of the
  // tests decides which. Blank, unreadable and comment lines leave `lineRead_` alone, so the first
  // line after them is still judged as the file's first.
  void readLine(const TextLine& line) {
    if (line.unreadable) {
      fault(line.number, "", *line.unreadable);
      return;
    }
    const std::u32string_view text = trimmed(line.text);
    if (text.empty()) return;
    if (text.front() == U';') {
      // Remembered apart from `lineRead_`, so that `finish` tells a file holding just comments
      // that it has no category, not that it is empty.
      commentRead_ = true;
      return;
    }
    const bool firstLine = !lineRead_;
    lineRead_ = true;
    // Tested before any list is opened: a title is one fault with a mend, and its words are not
    // checked one by one, which would raise more faults for the same line.
    if (firstLine && isTitle(text)) {
      fault(line.number, quote(text),
            {"si c'est un titre, écrivez « ; » devant : le jeu ne lit pas ces lignes",
             "if it is a title, write \";\" in front of it: the game does not read such lines"},
            "; " + utf8(text));
      return;
    }
    if (oneListName_) {
      // Opened by the first line of words and not at the start, so that a file without one leaves
      // `categories_` at 0 and `finish` can say so.
      if (!open_) openOneList();
      WrittenLine written = readWrittenLine(text);
      // A first line of several words, such as "Les fruits", may be a label or a word to guess. It
      // is taken as a word and draws a warning, which does not refuse the file; a single word
      // draws none.
      if (firstLine && written.complaints.empty() && text.find(U' ') != std::u32string_view::npos) {
        const Folded label = foldLabel(text);
        if (label.complaints.empty()) {
          const std::string asLine = "# " + cp437ToUtf8(label.text);
          keep(warnings_, warningCount_, line.number, quote(text),
               {"lu comme un mot ; si c'est le nom de la liste, écrivez « " + asLine + " »",
                "read as a word; if it is the list's label, write \"" + asLine + "\""});
        }
      }
      addLine(line.number, text, written);
      return;
    }
    if (text.front() == U'#') {
      // The mend is offered where the mended label folds without complaint. "# Été – jeux" gets "#
      // Été - jeux", while a label with "œ" gets advice but no mend, since `mendedLabel` leaves
      // that letter as it is.
      const std::u32string mended = mendedLabel(trimmed(text.substr(1)));
      const Folded mendedFolded = foldLabel(mended);
      std::optional<std::string> mend;
      if (mendedFolded.complaints.empty()) mend = "# " + utf8(mended);
      openCategory(line.number, text, foldLabel(text.substr(1)), std::nullopt, std::move(mend));
    } else if (text.ends_with(U':')) {
      openHeading(line.number, text);
    } else {
      WrittenLine written = readWrittenLine(text);
      // A line with a numbering or another complaint of its own is taken as words even when it
      // comes first. When `openFirstLine` returns true it has used the line up as a label, so its
      // text is not added as a word.
      const bool couldBeLabel = firstLine && written.complaints.empty();
      if (!couldBeLabel || !openFirstLine(line.number, text)) addLine(line.number, text, written);
    }
  }

  // A sheet's export: a list a column, its label in its first row that is not blank.
  void readSheet(const Sheet& sheet) {
    const SheetRow* labels = nullptr;
    std::size_t columns = 0;
    for (const SheetRow& row : sheet.rows) {
      // Raised while `column_` is still 0, as the fault concerns the whole row and not one of its
      // columns.
      if (row.unreadable) fault(row.line, "", *row.unreadable);
      const bool blank =
          std::all_of(row.cells.begin(), row.cells.end(),
                      [](const std::u32string& cell) { return trimmed(cell).empty(); });
      if (!labels && !blank) labels = &row;
      columns = std::max(columns, row.cells.size());
    }
    // Nothing but blank rows: `lineRead_` stays false, and `finish` reports the file as empty.
    if (!labels) return;
    lineRead_ = true;
    for (std::size_t k = 0; k < columns; ++k) {
      // Set before anything is reported for the column, since `keep` stamps the current value on
      // each fault and warning.
      column_ = static_cast<int>(k) + 1;
      // Rows can differ in length; a column past the end of the label row counts as one with an
      // empty label.
      const std::u32string_view label =
          k < labels->cells.size() ? trimmed(labels->cells[k]) : std::u32string_view();
      bool hasWords = false;
      // `labels` points into `sheet.rows`, so the rows below it are reached by stepping that
      // pointer up to the end of the same array.
      for (const SheetRow* row = labels + 1; row != sheet.rows.data() + sheet.rows.size(); ++row) {
        hasWords = hasWords || (k < row->cells.size() && !trimmed(row->cells[k]).empty());
      }
      // A column blank from top to bottom is a gap between lists and is passed over. One with
      // words but no label goes on, so that its words are checked as well.
      if (label.empty() && !hasWords) continue;
      Folded folded = foldLabel(label);
      // Replaces the complaint of `foldLabel` about an empty label, which speaks of a "#" that a
      // sheet does not use.
      if (label.empty()) {
        folded.complaints = {{"la colonne n'a pas de nom ; écrivez-le dans sa première case",
                              "the column has no label; write it in its first cell"}};
      }
      openCategory(labels->line, label, std::move(folded), std::nullopt);
      for (const SheetRow* row = labels + 1; row != sheet.rows.data() + sheet.rows.size(); ++row) {
        if (k >= row->cells.size()) continue;
        const std::u32string_view cell = trimmed(row->cells[k]);
        if (cell.empty()) continue;
        WrittenLine written = readWrittenLine(cell);
        addLine(row->line, cell, written);
      }
      // Closed here and not by the next `openCategory`, so that a fault about a category without
      // words carries this column and not the next one.
      closeCategory();
    }
    column_ = 0;
  }

  void note(Complaint why) { keep(warnings_, warningCount_, 0, "", std::move(why)); }

  // Moves the lists, faults and warnings out of the reader, so it is the last call on it.
  WordFile finish() {
    // Comes before the counts are looked at: closing stores the last list and can itself add a
    // fault.
    closeCategory();
    if (!lineRead_ && !commentRead_) {
      fault(0, "", {"le fichier est vide", "the file is empty"});
    } else if (categories_ == 0) {
      fault(0, "",
            {"le fichier n'a aucune catégorie ; ouvrez-en une par une ligne « # nom »",
             "the file has no category; open one with a line \"# label\""});
    }
    WordFile file;
    // Decided by the count of faults, and `buildGameData` runs when there are none. Otherwise
    // `data` stays empty and the warnings are dropped.
    if (faultCount_ == 0) {
      file.data = buildGameData(lists_);
      file.warnings = std::move(warnings_);
      file.warningCount = warningCount_;
    } else {
      file.faults = std::move(faults_);
      file.faultCount = faultCount_;
    }
    return file;
  }

 private:
  // The one way into both `faults_` and `warnings_`. The count rises even when the entry is not
  // stored: 1200 faults give a count of 1200 and 1000 entries.
  void keep(std::vector<ListFault>& kept, std::size_t& count, int line, std::string quoted,
            Complaint why, std::optional<std::string> mend = std::nullopt) const {
    ++count;
    if (kept.size() == kKeptFaults) return;
    if (column_ > 0) mend.reset();  // a sheet is mended in its spreadsheet
    kept.push_back({line, column_, std::move(quoted), std::move(why.french), std::move(why.english),
                    std::move(mend)});
  }

  // A first line that no word of the game could be, nor a category's line: a document's title.
  static bool isTitle(std::u32string_view text) {
    if (opensCategory(text)) return false;
    const WrittenLine written = readWrittenLine(text);
    if (!written.complaints.empty()) return false;  // a numbering or commas: said as such
    // One word that cannot be folded is enough to take the line for a title.
    return std::any_of(written.words.begin(), written.words.end(),
                       [](std::u32string_view word) { return !foldWord(word).complaints.empty(); });
  }

  // The one list of a file with no line opening a category, said once.
  void openOneList() {
    const std::string label = cp437ToUtf8(oneListName_->text);
    openCategory(0, U"", *oneListName_, std::nullopt);
    note({"aucune ligne « # nom » : les mots forment une liste, nommée « " + label +
              " » d'après le fichier",
          "no \"# label\" line: the words make one list, named \"" + label + "\" after the file"});
  }

  void fault(int line, std::string quoted, Complaint why,
             std::optional<std::string> mend = std::nullopt) {
    keep(faults_, faultCount_, line, std::move(quoted), std::move(why), std::move(mend));
  }

  // A line written as a document's heading, "Les fruits :": one fault saying how a category is
  // opened, then read as if it opened one.
  void openHeading(int line, std::u32string_view text) {
    std::u32string_view written = withoutMarker(text);
    written.remove_suffix(1);
    Folded label = foldLabel(written);
    // Built before `label` is moved into `openCategory` below.
    const std::string asLine = "# " + cp437ToUtf8(label.text);
    const Complaint advice =
        label.complaints.empty()
            ? Complaint{"pour ouvrir une catégorie, écrivez « " + asLine + " »",
                        "to open a category, write \"" + asLine + "\""}
            : Complaint{"pour ouvrir une catégorie, écrivez « # » puis son nom",
                        "to open a category, write \"#\" and then its label"};
    std::optional<std::string> mend;
    if (label.complaints.empty()) mend = asLine;
    openCategory(line, text, std::move(label), advice, std::nullopt, std::move(mend));
  }

  // The file's first line, before any "# label", where it could be a label: said once and read
  // as opening a category. False, and nothing done, where it could not.
  bool openFirstLine(int line, std::u32string_view text) {
    Folded label = foldLabel(text);
    if (!label.complaints.empty()) return false;
    const std::string asLine = "# " + cp437ToUtf8(label.text);
    openCategory(
        line, text, std::move(label),
        Complaint{
            "un mot avant la première catégorie ; si c'est son nom, écrivez « " + asLine + " »",
            "a word before the first category; if it is its label, write \"" + asLine + "\""},
        std::nullopt, asLine);
    return true;
  }

  // `labelMend`: the line with its label mended, for the label's complaints; `headingMend`,
  // for the heading's.
  void openCategory(int line, std::u32string_view text, Folded label,
                    std::optional<Complaint> heading,
                    std::optional<std::string> labelMend = std::nullopt,
                    std::optional<std::string> headingMend = std::nullopt) {
    closeCategory();
    ++categories_;
    open_.emplace();
    open_->line = line;
    open_->quoted = quote(text);
    if (heading) fault(line, open_->quoted, std::move(*heading), std::move(headingMend));
    // `labelMend` is copied for each complaint, as several complaints can share the same mended
    // line.
    for (Complaint& complaint : label.complaints) {
      fault(line, open_->quoted, std::move(complaint), labelMend);
    }
    for (Complaint& why : label.notes) {
      keep(warnings_, warningCount_, line, open_->quoted, std::move(why));
    }
    open_->list.label = std::move(label.text);
    // `categories_` counts this one already, so with a bound of 8 the ninth is the first refused.
    // It stays open for its words to be checked, and `closeCategory` drops its list.
    if (categories_ > limits::kCategories) {
      open_->stored = false;
      fault(line, open_->quoted,
            {"une " + std::to_string(categories_) + "e catégorie ; le menu en a " +
                 std::to_string(limits::kCategories) + " au plus (les chiffres 1 à 8)",
             "category number " + std::to_string(categories_) + "; the menu has " +
                 std::to_string(limits::kCategories) + " at most (the digits 1 to 8)"});
    }
  }

  void addLine(int line, std::u32string_view text, WrittenLine& written) {
    const std::string quoted = quote(text);
    // Said for the first such line alone; the words of this line and of later ones are still
    // checked by `addWord`.
    if (!open_ && !wordsOutsideSaid_) {
      fault(line, quoted, wordBeforeFirstCategory());
      wordsOutsideSaid_ = true;
    }
    // `complaints` and `mends` run in parallel, one mend a complaint. The complaints are moved
    // out, so a caller that tests them must do so before this call.
    for (std::size_t k = 0; k < written.complaints.size(); ++k) {
      fault(line, quoted, std::move(written.complaints[k]), utf8(written.mends[k]));
    }
    for (const std::u32string_view word : written.words) addWord(line, quoted, word, text);
  }

  // Checked wherever it is; kept only under a category, once. `lineText` holds `text`.
  void addWord(int line, const std::string& quoted, std::u32string_view text,
               std::u32string_view lineText) {
    Folded word = foldWord(text);
    const bool playable = word.complaints.empty();
    // The line with the word mended, where that alone makes it playable.
    std::optional<std::string> mend;
    if (const std::u32string mended = mendedWord(text); foldWord(mended).complaints.empty()) {
      // The offset is a difference of pointers, which holds because `text` is a view into the same
      // buffer as `lineText`; a copy of the word would break it. For "CHAT-HUANT" the mended line
      // reads "CHAT HUANT".
      const std::size_t at = static_cast<std::size_t>(text.data() - lineText.data());
      mend = utf8(lineText.substr(0, at)) + utf8(mended) + utf8(lineText.substr(at + text.size()));
    }
    for (Complaint& complaint : word.complaints) fault(line, quoted, std::move(complaint), mend);
    // Placed after the faults are reported, so that words outside a category or past the bound are
    // still checked. `tooMany` also keeps the fault about the bound to one a category.
    if (!open_ || open_->tooMany) return;
    if (playable) {
      // The key is the folded text, so "été" and "ÉTÉ" meet as "ETE". Words with complaints are
      // left out, since folding drops the refused characters: "A1" and "A2" would both become "A"
      // and pass for a repeat.
      const auto [first, fresh] = open_->wordLines.try_emplace(word.text, line);
      // The line of the first one is kept in the map, so a third copy also points to it. The mend
      // is empty, meaning the line goes, where the word fills its whole line; otherwise there is
      // none.
      if (!fresh) {
        const std::string firstLine = std::to_string(first->second);
        keep(warnings_, warningCount_, line, quoted,
             {"déjà à la ligne " + firstLine + " (le jeu lit les deux « " + word.text +
                  " ») ; la liste ne le garde qu'une fois",
              "already on line " + firstLine + " (the game reads both as \"" + word.text +
                  "\"); the list keeps it once"},
             text.size() == lineText.size() ? std::optional<std::string>("") : std::nullopt);
        return;
      }
    }
    // Tested after the search for repeats, so a word given twice does not use up room. The list
    // may hold exactly `kWords`; the next one raises the fault.
    if (static_cast<int>(open_->list.words.size()) == limits::kWords) {
      open_->tooMany = true;
      fault(line, quoted,
            {"la catégorie a plus de " + std::to_string(limits::kWords) +
                 " mots, ce que montre au plus le compteur des mots trouvés",
             "the category has more than " + std::to_string(limits::kWords) +
                 " words, the most the words-found counter shows"});
      return;
    }
    // Words with complaints are added too. They count towards the bound and keep `closeCategory`
    // from calling the category empty, and they are never played, as their fault refuses the file.
    open_->list.words.push_back(std::move(word.text));
  }

  // Does nothing when no category is open, so `openCategory` and `finish` can call it at any
  // point.
  void closeCategory() {
    if (!open_) return;
    if (open_->list.words.empty()) {
      fault(open_->line, open_->quoted,
            {"la catégorie n'a aucun mot ; écrivez ses mots sous cette ligne, un par ligne",
             "the category has no words; write them under this line, one a line"});
    }
    if (open_->stored) lists_.push_back(std::move(open_->list));
    open_.reset();
  }

  std::vector<ListFault> faults_;
  std::size_t faultCount_ = 0;
  std::vector<ListFault> warnings_;
  std::size_t warningCount_ = 0;
  std::vector<WordList> lists_;
  std::optional<OpenCategory> open_;
  // Categories opened so far, those past the menu's bound included.
  int categories_ = 0;
  // The sheet column being read, from 1; 0 for a text file and for faults about a whole row or
  // file.
  int column_ = 0;
  bool lineRead_ = false;
  bool commentRead_ = false;
  bool wordsOutsideSaid_ = false;
  std::optional<Folded> oneListName_;
};

// Whether the text opens a category anywhere; a file that does not is one list.
bool opensCategories(std::span<const std::uint8_t> bytes) {
  TextLines lines(bytes);
  while (const std::optional<TextLine> line = lines.next()) {
    if (opensCategory(trimmed(line->text))) return true;
  }
  return false;
}

}  // namespace

WordFile readWordFile(std::span<const std::uint8_t> bytes, std::string_view fileName) {
  if (const std::optional<Complaint> advice = documentAdvice(bytes)) {
    WordFile file;
    file.faults.push_back({0, 0, "", advice->french, advice->english, std::nullopt});
    file.faultCount = 1;
    return file;
  }
  if (const std::optional<char32_t> separator = sheetSeparator(bytes, fileName)) {
    const Sheet sheet = readSheet(bytes, *separator);
    Reader reader(std::nullopt);
    reader.readSheet(sheet);
    WordFile file = reader.finish();
    file.encoding = sheet.encoding;
    return file;
  }
  // The mode has to be known before the first line is read, as a "# label" may come after many
  // words; hence a scan of the text ahead of the real read.
  Reader reader(opensCategories(bytes) ? std::nullopt : std::optional(labelAfter(fileName)));
  TextLines lines(bytes);
  while (const std::optional<TextLine> line = lines.next()) reader.readLine(*line);
  WordFile file = reader.finish();
  file.encoding = lines.encoding();
  return file;
}

std::string frenchText(const ListFault& fault) {
  std::string out = fault.line > 0 ? "ligne " + std::to_string(fault.line) : "";
  if (fault.column > 0) out += (out.empty() ? "colonne " : ", colonne ") + columnName(fault.column);
  if (!out.empty()) out += " : ";
  if (!fault.quoted.empty()) out += "« " + fault.quoted + " » : ";
  return out + fault.french;
}

// Built in the same steps as `frenchText`, with English quotes and no blank before the colon; a
// part added to one belongs in both.
std::string englishText(const ListFault& fault) {
  std::string out = fault.line > 0 ? "line " + std::to_string(fault.line) : "";
  if (fault.column > 0) out += (out.empty() ? "column " : ", column ") + columnName(fault.column);
  if (!out.empty()) out += ": ";
  if (!fault.quoted.empty()) out += "\"" + fault.quoted + "\": ";
  return out + fault.english;
}

}  // namespace zz
