/*
 * Checks a teacher's word file line by line and turns it into game data, or into the list of
 * reasons it is refused. Each line goes from TextLines to one Reader, which either opens a
 * category or adds words to the open one, and which carries on after a fault so that a single read
 * finds them all. A category is stored when the next one opens or the file ends, so finish() has
 * to come last, and once. One fault anywhere means no data at all; a repeated word is just a
 * warning.
 */
#include "data/WordFile.h"

#include <string_view>
#include <unordered_map>

#include "console/Cp437.h"
#include "console/Printable.h"
#include "data/ListLimits.h"
#include "data/WordFold.h"
#include "data/WrittenLine.h"

namespace zz {
namespace {

constexpr std::size_t kQuotedLength = 32;

std::string quote(std::u32string_view text) {
  std::string out;
  // The cut counts characters of the file, before shownCharacter turns each into what is printed.
  for (std::size_t i = 0; i < text.size() && i < kQuotedLength; ++i) out += shownCharacter(text[i]);
  if (text.size() > kQuotedLength) out += "…";
  return out;
}

Complaint wordBeforeFirstCategory() {
  return {"un mot avant la première catégorie ; ouvrez-la par une ligne « # nom »",
          "a word before the first category; open it with a line \"# label\""};
}

// A category as the file opens it: where, and its words so far.
struct OpenCategory {
  // Kept because a category without words is noticed only when it closes, and the fault must point
  // back to the line that opened it.
  int line = 0;
  std::string quoted;
  WordList list;
  std::unordered_map<std::string, int> wordLines;  // each word kept, folded, and the line giving it
  bool stored = true;    // false past the eighth: still checked, never kept
  bool tooMany = false;  // past the counter's bound: checked, not kept
};

// Holds the state of one read: the category being filled, those already closed, and the faults and
// warnings so far.
class Reader {
 public:
  void readLine(const TextLine& line) {
    if (line.unreadable) {
      fault(line.number, "", *line.unreadable);
      return;
    }
    const std::u32string_view text = trimmed(line.text);
    // Returning before lineRead_ is set lets blank lines, comments and unreadable lines stand
    // above the file's first line without using up its special treatment.
    if (text.empty() || text.front() == U';') return;
    const bool firstLine = !lineRead_;
    lineRead_ = true;
    if (text.front() == U'#') {
      openCategory(line.number, text, foldLabel(text.substr(1)), std::nullopt);
    } else if (text.ends_with(U':')) {
      openHeading(line.number, text);
    } else {
      WrittenLine written = readWrittenLine(text);
      const bool couldBeLabel = firstLine && written.complaints.empty();
      // A first line such as "Fruits" is more likely a label missing its "#" than a word. Taking
      // it as one gives a single fault and lets the words below be checked under a category. A
      // line that has complaints as words, or that fails as a label, goes the ordinary way.
      if (!couldBeLabel || !openFirstLine(line.number, text)) addLine(line.number, text, written);
    }
  }

  WordFile finish() {
    // Closing can add a fault of its own, so it must come before the count is looked at.
    closeCategory();
    if (categories_ == 0) {
      fault(0, "",
            {"le fichier n'a aucune catégorie ; ouvrez-en une par une ligne « # nom »",
             "the file has no category; open one with a line \"# label\""});
    }
    WordFile file;
    // buildGameData needs lists within the limits, and a count of zero is what proves they are:
    // every broken limit has been counted as a fault.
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
  static void keep(std::vector<ListFault>& kept, std::size_t& count, int line, std::string quoted,
                   Complaint why) {
    // Counted before the cap is tested: 1,200 faults leave 1,000 kept and a count of 1,200.
    ++count;
    if (kept.size() == kKeptFaults) return;
    kept.push_back({line, std::move(quoted), std::move(why.french), std::move(why.english)});
  }

  void fault(int line, std::string quoted, Complaint why) {
    keep(faults_, faultCount_, line, std::move(quoted), std::move(why));
  }

  // A line written as a document's heading, "Les fruits :": one fault saying how a category is
  // opened, then read as if it opened one.
  void openHeading(int line, std::u32string_view text) {
    std::u32string_view written = withoutMarker(text);
    // The caller has seen the closing ":". foldLabel then drops the blank before it, so "Les
    // fruits :" is answered with "# Les fruits".
    written.remove_suffix(1);
    Folded label = foldLabel(written);
    const std::string asLine = "# " + cp437ToUtf8(label.text);
    const Complaint advice =
        label.complaints.empty()
            ? Complaint{"pour ouvrir une catégorie, écrivez « " + asLine + " »",
                        "to open a category, write \"" + asLine + "\""}
            : Complaint{"pour ouvrir une catégorie, écrivez « # » puis son nom",
                        "to open a category, write \"#\" and then its label"};
    openCategory(line, text, std::move(label), advice);
  }

  // The file's first line, before any "# label", where it could be a label: said once and read
  // as opening a category. False, and nothing done, where it could not.
  bool openFirstLine(int line, std::u32string_view text) {
    Folded label = foldLabel(text);
    // The caller then passes the line to addLine, which reports it as a word outside any category.
    if (!label.complaints.empty()) return false;
    const std::string asLine = "# " + cp437ToUtf8(label.text);
    openCategory(
        line, text, std::move(label),
        Complaint{
            "un mot avant la première catégorie ; si c'est son nom, écrivez « " + asLine + " »",
            "a word before the first category; if it is its label, write \"" + asLine + "\""});
    return true;
  }

  void openCategory(int line, std::u32string_view text, Folded label,
                    std::optional<Complaint> heading) {
    // The category before is stored, and complained of if empty, before open_ is overwritten.
    closeCategory();
    ++categories_;
    open_.emplace();
    open_->line = line;
    open_->quoted = quote(text);
    if (heading) fault(line, open_->quoted, std::move(*heading));
    for (Complaint& complaint : label.complaints) fault(line, open_->quoted, std::move(complaint));
    open_->list.label = std::move(label.text);
    // The ninth category is still opened, so its words are checked and do not count as words
    // outside a category; closeCategory drops its list.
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
    // Said once for the whole file, or a list without any label would repeat it on every line. The
    // words themselves are still checked below.
    if (!open_ && !wordsOutsideSaid_) {
      fault(line, quoted, wordBeforeFirstCategory());
      wordsOutsideSaid_ = true;
    }
    for (Complaint& complaint : written.complaints) fault(line, quoted, std::move(complaint));
    for (const std::u32string_view word : written.words) addWord(line, quoted, word);
  }

  // Checked wherever it is; kept only under a category, once.
  void addWord(int line, const std::string& quoted, std::u32string_view text) {
    // Folding comes before the early return, so spelling faults are reported even outside a
    // category or past the word limit.
    Folded word = foldWord(text);
    const bool playable = word.complaints.empty();
    for (Complaint& complaint : word.complaints) fault(line, quoted, std::move(complaint));
    if (!open_ || open_->tooMany) return;
    // A word with complaints skips the search for repeats, as its folded text is incomplete. It
    // still joins the list below, which keeps its category from being called empty too; the file
    // is refused in any case.
    if (playable) {
      const auto [first, fresh] = open_->wordLines.try_emplace(word.text, line);
      if (!fresh) {
        const std::string firstLine = std::to_string(first->second);
        keep(warnings_, warningCount_, line, quoted,
             {"déjà à la ligne " + firstLine + " (le jeu lit les deux « " + word.text +
                  " ») ; la liste ne le garde qu'une fois",
              "already on line " + firstLine + " (the game reads both as \"" + word.text +
                  "\"); the list keeps it once"});
        return;
      }
    }
    // Tested after the search for repeats, so a repeat in a full list is only a warning. The
    // 1,000th word raises the fault, and tooMany keeps the words after it from raising it again.
    if (static_cast<int>(open_->list.words.size()) == limits::kWords) {
      open_->tooMany = true;
      fault(line, quoted,
            {"la catégorie a plus de " + std::to_string(limits::kWords) +
                 " mots, ce que montre au plus le compteur des mots trouvés",
             "the category has more than " + std::to_string(limits::kWords) +
                 " words, the most the words-found counter shows"});
      return;
    }
    open_->list.words.push_back(std::move(word.text));
  }

  void closeCategory() {
    // Lets both callers close without asking first: at the first category, or in a file with none,
    // nothing is open.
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
  int categories_ = 0;
  bool lineRead_ = false;
  bool wordsOutsideSaid_ = false;
};

}  // namespace

WordFile readWordFile(std::span<const std::uint8_t> bytes) {
  TextLines lines(bytes);
  Reader reader;
  while (const std::optional<TextLine> line = lines.next()) reader.readLine(*line);
  WordFile file = reader.finish();
  // Set for refused files as well as for those taken.
  file.encoding = lines.encoding();
  return file;
}

std::string frenchText(const ListFault& fault) {
  std::string out = fault.line > 0 ? "ligne " + std::to_string(fault.line) + " : " : "";
  if (!fault.quoted.empty()) out += "« " + fault.quoted + " » : ";
  return out + fault.french;
}

std::string englishText(const ListFault& fault) {
  std::string out = fault.line > 0 ? "line " + std::to_string(fault.line) + ": " : "";
  if (!fault.quoted.empty()) out += "\"" + fault.quoted + "\": ";
  return out + fault.english;
}

}  // namespace zz
