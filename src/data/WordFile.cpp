#include "data/WordFile.h"

#include <string_view>

#include "console/Printable.h"
#include "console/Utf8.h"
#include "data/ListLimits.h"
#include "data/WordFold.h"

namespace zz {
namespace {

constexpr std::size_t kQuotedLength = 32;

// The line as code points; nothing if any of it is not UTF-8.
std::optional<std::u32string> decodedLine(std::string_view bytes) {
  std::u32string out;
  while (!bytes.empty()) {
    const Utf8Unit unit = readUtf8(bytes);
    if (unit.kind != Utf8Kind::CodePoint) return std::nullopt;
    out += unit.codePoint;
    bytes.remove_prefix(unit.length);
  }
  return out;
}

std::string quote(std::u32string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < kQuotedLength; ++i) out += shownCharacter(text[i]);
  if (text.size() > kQuotedLength) out += "…";
  return out;
}

std::u32string_view trimmed(std::u32string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A category as the file opens it: where, and its words so far.
struct OpenCategory {
  int line = 0;
  std::string quoted;
  WordList list;
  bool stored = true;  // false past the eighth: still checked, never kept
  bool tooMany = false;
};

class Reader {
 public:
  void readLine(int line, std::string_view bytes) {
    if (line == 1 && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (bytes.ends_with('\r')) bytes.remove_suffix(1);
    const std::optional<std::u32string> decoded = decodedLine(bytes);
    if (!decoded) {
      fault(line, "",
            {"ce n'est pas du texte UTF-8 ; enregistrez le fichier en UTF-8",
             "this is not UTF-8 text; save the file as UTF-8"});
      return;
    }
    const std::u32string_view text = trimmed(*decoded);
    if (text.empty() || text.front() == U';') return;
    if (text.front() == U'#') {
      openCategory(line, text);
    } else {
      addWord(line, text);
    }
  }

  WordFile finish() {
    closeCategory();
    if (categories_ == 0) {
      fault(0, "",
            {"le fichier n'a aucune catégorie ; ouvrez-en une par une ligne « # nom »",
             "the file has no category; open one with a line \"# label\""});
    }
    WordFile file;
    if (faultCount_ == 0) {
      file.data = buildGameData(lists_);
    } else {
      file.faults = std::move(faults_);
      file.faultCount = faultCount_;
    }
    return file;
  }

 private:
  void fault(int line, std::string quoted, Complaint why) {
    ++faultCount_;
    if (faults_.size() == kKeptFaults) return;
    faults_.push_back({line, std::move(quoted), std::move(why.french), std::move(why.english)});
  }

  void openCategory(int line, std::u32string_view text) {
    closeCategory();
    ++categories_;
    open_.emplace();
    open_->line = line;
    open_->quoted = quote(text);
    text.remove_prefix(1);
    Folded label = foldLabel(text);
    for (Complaint& complaint : label.complaints) fault(line, open_->quoted, std::move(complaint));
    open_->list.label = std::move(label.text);
    if (categories_ > limits::kCategories) {
      open_->stored = false;
      fault(line, open_->quoted,
            {"une " + std::to_string(categories_) + "e catégorie ; le menu en a " +
                 std::to_string(limits::kCategories) + " au plus (les chiffres 1 à 8)",
             "category number " + std::to_string(categories_) + "; the menu has " +
                 std::to_string(limits::kCategories) + " at most (the digits 1 to 8)"});
    }
  }

  void addWord(int line, std::u32string_view text) {
    const std::string quoted = quote(text);
    if (!open_) {
      if (!wordsOutsideSaid_) {
        fault(line, quoted,
              {"un mot avant la première catégorie ; ouvrez-la par une ligne « # nom »",
               "a word before the first category; open it with a line \"# label\""});
      }
      wordsOutsideSaid_ = true;
      return;
    }
    Folded word = foldWord(text);
    for (Complaint& complaint : word.complaints) fault(line, quoted, std::move(complaint));
    if (static_cast<int>(open_->list.words.size()) == limits::kWords && !open_->tooMany) {
      open_->tooMany = true;
      fault(line, quoted,
            {"la catégorie a plus de " + std::to_string(limits::kWords) +
                 " mots, ce que montre au plus le compteur des mots trouvés",
             "the category has more than " + std::to_string(limits::kWords) +
                 " words, the most the words-found counter shows"});
    }
    open_->list.words.push_back(std::move(word.text));
  }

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
  std::vector<WordList> lists_;
  std::optional<OpenCategory> open_;
  int categories_ = 0;
  bool wordsOutsideSaid_ = false;
};

}  // namespace

WordFile readWordFile(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  Reader reader;
  int line = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    reader.readLine(++line, text.substr(start, end - start));
    start = end + 1;
  }
  return reader.finish();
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
