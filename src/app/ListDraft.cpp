/*
 * Checks a draft of word lists and packs the outcome into one delimited string: a header with the
 * count of faults left out, then a record for each fault, for the lists when they loaded, and for
 * each warning. draftOfLists does the reverse of reading, writing loaded lists back as text.
 */
#include "app/ListDraft.h"

#include <algorithm>
#include <vector>

#include "app/WordInbox.h"
#include "console/Cp437.h"
#include "data/DataStream.h"
#include "data/WordFile.h"

namespace zz {
namespace {

// Fields appended one by one: no operator+ of its own in the page's download.
void appendField(std::string& out, std::string_view field) {
  out += kDraftField;
  out += field;
}

// The mend comes last because it is optional: a record without one is simply a field shorter.
void appendItems(std::string& out, char kind, const std::vector<ListFault>& items) {
  for (std::size_t k = 0; k < std::min(items.size(), kDraftShownFaults); ++k) {
    const ListFault& item = items[k];
    out += kDraftRecord;
    out += kind;
    appendField(out, std::to_string(item.line));
    appendField(out, frenchText(item));
    appendField(out, englishText(item));
    if (item.mend) appendField(out, *item.mend);
  }
}

}  // namespace

std::string draftReport(std::span<const std::uint8_t> text) {
  std::string out(kDraftName);
  out += kDraftField;
  // Refused before any parsing; the count is 0 as the single fault is itself listed.
  if (text.size() > kMaxWordFileBytes) {
    ListFault tooLarge;
    tooLarge.french = tooLargeLine(kDraftName);
    out += '0';
    appendItems(out, 'F', {tooLarge});
    return out;
  }
  const WordFile file = readWordFile(text, kDraftName);
  // The faults not listed below: with 12 found and 5 shown, 7.
  out += std::to_string(file.faultCount - std::min(file.faults.size(), kDraftShownFaults));
  appendItems(out, 'F', file.faults);
  if (file.data) {
    out += kDraftRecord;
    out += 'L';
    appendField(out, draftOfLists(*file.data));
  }
  appendItems(out, 'N', file.warnings);
  return out;
}

std::string draftOfLists(const GameData& lists) {
  std::string out;
  DataStream stream(lists.block);
  for (const CategoryData& category : lists.categories) {
    if (!out.empty()) out += '\n';
    out += "# ";
    out += cp437ToUtf8(category.label);
    out += '\n';
    // Reading runs on from the cursor, so each category first seeks its own list, then stops at
    // the "*" item.
    stream.seekRecord(category.wordListStart);
    for (std::string word = stream.readItem(); word != "*"; word = stream.readItem()) {
      out += cp437ToUtf8(word);
      out += '\n';
    }
  }
  return out;
}

}  // namespace zz
