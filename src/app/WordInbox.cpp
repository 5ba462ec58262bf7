#include "app/WordInbox.h"

#include <algorithm>
#include <utility>

#include "console/Cp437.h"
#include "data/DataStream.h"
#include "data/WordFile.h"

namespace zz {
namespace {

std::string counted(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::vector<std::string> refusalLines(std::string_view shownName, const WordFile& file,
                                      std::size_t maxFaults) {
  const std::vector<ListFault>& faults = file.faults;
  std::vector<std::string> lines{std::string(shownName) + " : refusé, " +
                                 counted(file.faultCount, "faute", "fautes") + " / refused, " +
                                 counted(file.faultCount, "fault", "faults")};
  const std::size_t listed = std::min(faults.size(), maxFaults);
  for (std::size_t k = 0; k < listed; ++k) {
    lines.push_back("  " + frenchText(faults[k]));
    lines.push_back("  " + englishText(faults[k]));
  }
  if (const std::size_t rest = file.faultCount - listed; rest > 0) {
    lines.push_back("  et " + counted(rest, "autre faute", "autres fautes") + " / and " +
                    counted(rest, "more fault", "more faults"));
  }
  return lines;
}

// The words of the list from `start`, counted as the game reads them: up to the end item.
std::size_t wordsFrom(DataStream& stream, std::uint16_t start) {
  stream.seekRecord(start);
  std::size_t words = 0;
  while (stream.readItem() != "*") ++words;
  return words;
}

}  // namespace

std::string tooLargeLine(std::string_view shownName) {
  return std::string(shownName) +
         " : plus de 1 Mio, ce n'est pas une liste de mots / over 1 MiB, not a word list";
}

TakenWordFile takeWordFile(std::span<const std::uint8_t> bytes, std::string_view shownName,
                           std::size_t maxFaults) {
  if (bytes.size() > kMaxWordFileBytes) return {std::nullopt, {tooLargeLine(shownName)}};
  WordFile file = readWordFile(bytes);
  if (!file.data) return {std::nullopt, refusalLines(shownName, file, maxFaults)};
  return {std::move(file.data), {}};
}

std::vector<std::string> listsReport(std::string_view shownName, const GameData& lists) {
  const std::size_t count = lists.categories.size();
  std::vector<std::string> lines{std::string(shownName) + " : " +
                                 counted(count, "catégorie", "catégories") + " / " +
                                 counted(count, "category", "categories")};
  DataStream stream(lists.block);
  for (std::size_t k = 0; k < count; ++k) {
    const CategoryData& category = lists.categories[k];
    const std::size_t words = wordsFrom(stream, category.wordListStart);
    const std::string figure = std::to_string(words);
    // A label holds 17 letters at most, one byte each in the PC's code: the counts line up.
    // Appended piece by piece: GCC 12 misjudges `" " + std::to_string(...)` (-Wrestrict).
    std::string row = " ";
    row += std::to_string(k + 1);
    row += " = ";
    row += cp437ToUtf8(category.label);
    row.append(18 - std::min<std::size_t>(category.label.size(), 17), ' ');
    row.append(4 - std::min<std::size_t>(figure.size(), 4), ' ');
    lines.push_back(row + figure + (words == 1 ? " mot / word" : " mots / words"));
  }
  return lines;
}

std::vector<std::string> offerWordFile(GameDataSlot& slot, std::span<const std::uint8_t> bytes,
                                       std::string_view shownName) {
  TakenWordFile taken = takeWordFile(bytes, shownName, kShownFaults);
  if (taken.lists) slot.offer(std::move(*taken.lists));
  return std::move(taken.refusal);
}

std::string_view linkFaultLine(LinkFault fault) {
  return fault == LinkFault::kCutOrChanged
             ? "ce lien est coupé ou abîmé : demandez-le à nouveau / this link is cut or "
               "damaged: ask for it again"
             : "lien / link : abîmé, ce n’est pas une liste de mots / damaged, not a word list";
}

}  // namespace zz
