#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameData.h"
#include "data/TextLines.h"

namespace zz {

// One reason a word file is refused, or one thing a teacher should know of the lists taken: its
// line (0 for the file as a whole), the line's text as written (each character as
// shownCharacter shows it, cut after 32 characters), and why.
struct ListFault {
  int line = 0;
  int column = 0;  // a sheet's, from 1 (A); 0 in a text file
  std::string quoted;
  std::string french;
  std::string english;
  // Where the advice is mechanical, in a text file, the line as it would read mended (UTF-8,
  // trimmed; lines parted by '\n'; empty where the line goes), for an editor to put in its
  // place: the numbering or bullet gone, a word a line, "# label", a title made a comment, a
  // word's hyphens as blanks, a word given twice removed.
  std::optional<std::string> mend;
};

// The faults a read keeps in full: a file gone wrong on every line is counted past them, so
// that a megabyte of nonsense costs no more memory than a class's list.
inline constexpr std::size_t kKeptFaults = 1000;

// A word file read: the lists as a run plays them, or its faults, never both: the first
// kKeptFaults of them in full and the count of all. The lists come with their warnings, kept
// and counted the same way: a word given twice in a list, played once.
struct WordFile {
  std::optional<GameData> data;
  std::vector<ListFault> faults;
  std::size_t faultCount = 0;
  std::vector<ListFault> warnings;
  std::size_t warningCount = 0;
  TextEncoding encoding = TextEncoding::Utf8;
};

// Reads a word file's bytes, text as TextLines reads it: a line "# label" opening each
// category (8 at most), the lines under it its words in the order a game asks them; blank lines
// and lines starting with ";" are not read. Any fault refuses the whole file; all of them are
// counted, in one read: a line written as a heading ("Les fruits :") is taken as opening a
// category, so that the words under it are checked too. A file with no such line is one list
// named after `fileName` (its last part, without its extension). A spreadsheet's export
// (sheetSeparator) is a list a column, its label in the first row; a word processor's or
// spreadsheet's own file is refused by one fault that says how to save it as text.
WordFile readWordFile(std::span<const std::uint8_t> bytes, std::string_view fileName = {});

// A fault as two lines of UTF-8 text without their line ends, the French then the English:
// `ligne 12 : « CHAT-HUANT » : ...` and `line 12: "CHAT-HUANT": ...`; a sheet's column after
// its line, `ligne 3, colonne B : ...`.
std::string frenchText(const ListFault& fault);
std::string englishText(const ListFault& fault);

}  // namespace zz
