// Reads arbitrary bytes as a word file. Whatever they are, the file is either refused with
// faults that each name a line of it (or the file as a whole) and print as plain text, or
// loaded into a block the data stream accepts, whose every list reads back up to its end item
// with words the board can show, its warnings naming lines and printable too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "data/DataStream.h"
#include "data/ListLimits.h"
#include "data/WordFile.h"

namespace {

bool printable(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return false;
    // C1 controls, as UTF-8.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      return false;
    }
  }
  return true;
}

bool playable(const std::string& word) {
  if (word.empty() || word.size() > zz::limits::kWordLength) return false;
  if (word.front() == ' ' || word.back() == ' ') return false;
  for (const char c : word) {
    if (c != ' ' && (c < 'A' || c > 'Z')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zz::WordFile file = zz::readWordFile(std::span<const std::uint8_t>(data, size));
  if (file.data.has_value() == !file.faults.empty()) std::abort();
  if (file.faultCount < file.faults.size() || file.faults.size() > zz::kKeptFaults) std::abort();
  if (file.warningCount < file.warnings.size() || file.warnings.size() > zz::kKeptFaults) {
    std::abort();
  }

  // Each line ends at a LF or a CR, a byte of its own in UTF-8, Windows-1252 and UTF-16 alike.
  std::size_t lines = 1;
  for (std::size_t i = 0; i < size; ++i) lines += data[i] == '\n' || data[i] == '\r';
  for (const auto* listed : {&file.faults, &file.warnings}) {
    for (const zz::ListFault& fault : *listed) {
      if (fault.line < 0 || static_cast<std::size_t>(fault.line) > lines) std::abort();
      if (!printable(zz::frenchText(fault)) || !printable(zz::englishText(fault))) std::abort();
    }
  }
  if (!file.data) {
    if (!file.warnings.empty()) std::abort();
    return 0;
  }

  const auto& categories = file.data->categories;
  if (categories.empty() || categories.size() > zz::limits::kCategories) std::abort();
  zz::DataStream stream(file.data->block);  // throws, and so aborts, on a malformed block
  for (const zz::CategoryData& category : categories) {
    if (category.label.empty() || category.label.size() > zz::limits::kLabelLength) std::abort();
    stream.seekRecord(category.wordListStart);
    int words = 0;
    for (std::string item = stream.readItem(); item != "*"; item = stream.readItem()) {
      if (!playable(item) || ++words > zz::limits::kWords) std::abort();
    }
    if (words == 0) std::abort();
  }
  return 0;
}
