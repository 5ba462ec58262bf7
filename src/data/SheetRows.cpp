/*
 * Cuts a spreadsheet's text export into rows of cells and works out which separator it uses. Lines
 * go one at a time into a RowReader, which remembers an open quote between them, so a row may take
 * several lines. The separator is found by trial: the whole file is cut at each candidate and the
 * counts of cells are compared.
 */
#include "data/SheetRows.h"

#include <algorithm>
#include <array>

#include "data/WrittenLine.h"

namespace zz {
namespace {

constexpr std::array<char32_t, 3> kSeparators = {U'\t', U';', U','};

// Only `name` is folded to lower case, so `end` must be given in lower case.
bool endsWith(std::string_view name, std::string_view end) {
  if (name.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), name.end() - end.size(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

// A row's cells, read on from `state` across the lines of a quoted cell.
class RowReader {
 public:
  explicit RowReader(char32_t separator) : separator_(separator) {}

  // Reads one line into the row; false while a quoted cell goes on past it.
  bool readLine(std::u32string_view text) {
    // The line came without its end, so the one inside the quoted cell is put back, as LF whatever
    // the file had.
    if (quoted_) cell_ += U'\n';
    for (const char32_t c : text) {
      if (quoted_) {
        if (c == U'"') {
          quoted_ = false;
          // This quote may be the cell's end or the first of a doubled pair; the next character
          // decides. In "a ""b""" the second quote closes, the third adds a quote and reopens,
          // giving a "b".
          quoteJustClosed_ = true;
        } else {
          cell_ += c;
        }
        continue;
      }
      if (c == U'"' && quoteJustClosed_) {  // "" inside a quoted cell: a quote
        cell_ += c;
        quoted_ = true;
        quoteJustClosed_ = false;
      } else if (c == U'"' && trimmed(cell_).empty() && !wasQuoted_) {
        // Drops the blanks before the opening quote. A cell opens this way once at most:
        // wasQuoted_ makes a later lone quote plain text.
        cell_.clear();
        quoted_ = true;
        wasQuoted_ = true;
      } else if (c == separator_) {
        endCell();
      } else {
        cell_ += c;
        // Text after the closing quote joins the cell, and a quote after that text is a plain
        // character: "a"b"c gives ab"c.
        quoteJustClosed_ = false;
      }
    }
    if (quoted_) return false;
    endCell();
    return true;
  }

  bool inQuotes() const { return quoted_; }

  std::vector<std::u32string> take() {
    std::vector<std::u32string> cells = std::move(cells_);
    cells_.clear();
    return cells;
  }

 private:
  void endCell() {
    cells_.push_back(std::move(cell_));
    cell_.clear();
    quoteJustClosed_ = false;
    wasQuoted_ = false;
  }

  char32_t separator_;
  std::vector<std::u32string> cells_;
  std::u32string cell_;
  bool quoted_ = false;
  bool quoteJustClosed_ = false;
  bool wasQuoted_ = false;
};

bool isBlankRow(const SheetRow& row) {
  return std::all_of(row.cells.begin(), row.cells.end(),
                     [](const std::u32string& cell) { return trimmed(cell).empty(); });
}

}  // namespace

Sheet readSheet(std::span<const std::uint8_t> bytes, char32_t separator) {
  Sheet sheet;
  sheet.separator = separator;
  TextLines lines(bytes);
  RowReader reader(separator);
  std::optional<SheetRow> row;
  while (const std::optional<TextLine> line = lines.next()) {
    if (!row) row = SheetRow{line->number, {}, std::nullopt};
    if (line->unreadable && !row->unreadable) row->unreadable = line->unreadable;
    if (!reader.readLine(line->text)) continue;
    row->cells = reader.take();
    sheet.rows.push_back(std::move(*row));
    // A moved-from optional still holds a value, so without the reset the next line would join
    // this row.
    row.reset();
  }
  if (row) {
    // The file ended inside quotes. The open cell is never ended, so the row keeps only the cells
    // before it: a;"b gives the one cell a.
    reader.readLine(U"");
    row->cells = reader.take();
    row->unreadable = Complaint{
        "un guillemet « \" » ouvre une case qui n'est jamais fermée ; fermez-la par un autre",
        "a quote \" opens a cell that is never closed; close it with another"};
    sheet.rows.push_back(std::move(*row));
  }
  sheet.encoding = lines.encoding();
  return sheet;
}

std::optional<char32_t> sheetSeparator(std::span<const std::uint8_t> bytes,
                                       std::string_view fileName) {
  const bool namedCsv = endsWith(fileName, ".csv");
  if (endsWith(fileName, ".tsv")) return U'\t';
  if (!namedCsv) {
    TextLines lines(bytes);
    while (const std::optional<TextLine> line = lines.next()) {
      if (trimmed(line->text).starts_with(U'#')) return std::nullopt;
    }
  }
  std::optional<char32_t> best;
  // Starting from 1 with a strict comparison, a separator must give two cells at least, and a tie
  // goes to the earlier in kSeparators.
  std::size_t bestCells = 1;
  for (const char32_t separator : kSeparators) {
    const Sheet sheet = readSheet(bytes, separator);
    std::vector<std::size_t> counts;
    for (const SheetRow& row : sheet.rows) {
      if (!isBlankRow(row)) counts.push_back(row.cells.size());
    }
    if (counts.empty()) continue;
    const bool even = std::all_of(counts.begin(), counts.end(),
                                  [&](std::size_t n) { return n == counts.front(); });
    // A .csv name lets the first row that isn't blank decide alone, so later rows may be shorter;
    // other files need even rows.
    if ((namedCsv || (even && counts.size() >= 2)) && counts.front() > bestCells) {
      best = separator;
      bestCells = counts.front();
    }
  }
  // A .csv of a single column holds no separator, yet is still a sheet.
  if (!best && namedCsv) return U',';
  return best;
}

}  // namespace zz
