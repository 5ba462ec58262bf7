#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Complaint.h"
#include "data/TextLines.h"

namespace zz {

// A spreadsheet's export as text (CSV or tab-separated): its rows, each numbered as the sheet
// numbers it (the line it starts on), its cells unquoted ("a ""b""" is a "b"; a quoted cell may
// hold the separator and line ends). Where a row cannot be read (bytes that are no character,
// a quote never closed), `unreadable` says why.
struct SheetRow {
  int line = 0;
  std::vector<std::u32string> cells;
  std::optional<Complaint> unreadable;
};

struct Sheet {
  std::vector<SheetRow> rows;
  char32_t separator = U',';
  TextEncoding encoding = TextEncoding::Utf8;
};

// The rows of `bytes` cut at `separator`.
Sheet readSheet(std::span<const std::uint8_t> bytes, char32_t separator);

// The separator of a sheet's export, or nothing where the file is no export: a name ending in
// .tsv is cut at tabs, one in .csv at what its first row holds most of (';' from a French
// spreadsheet, ',' or a tab). Any other file is a sheet only by its text: no line opening a
// category, two rows at least, every row of the same count of cells, two at least.
std::optional<char32_t> sheetSeparator(std::span<const std::uint8_t> bytes,
                                       std::string_view fileName);

}  // namespace zz
