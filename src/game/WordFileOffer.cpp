#include "game/WordFileOffer.h"

#include <utility>

namespace zz {
namespace {

std::string counted(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

std::string tooLargeLine(std::string_view shownName) {
  return std::string(shownName) +
         " : plus de 1 Mio, ce n'est pas une liste de mots / over 1 MiB, not a word list";
}

std::vector<std::string> refusalLines(std::string_view shownName,
                                      const std::vector<ListFault>& faults) {
  std::vector<std::string> lines{std::string(shownName) + " : refusé, " +
                                 counted(faults.size(), "faute", "fautes") + " / refused, " +
                                 counted(faults.size(), "fault", "faults")};
  for (const ListFault& fault : faults) {
    lines.push_back("  " + frenchText(fault));
    lines.push_back("  " + englishText(fault));
  }
  return lines;
}

std::vector<std::string> offerWordFile(GameDataSlot& slot, std::span<const std::uint8_t> bytes,
                                       std::string_view shownName) {
  if (bytes.size() > kMaxWordFileBytes) return {tooLargeLine(shownName)};
  WordFile file = readWordFile(bytes);
  if (!file.data) return refusalLines(shownName, file.faults);
  slot.offer(std::move(*file.data));
  return {};
}

}  // namespace zz
