/*
 * Turns a word file's bytes into either lists handed to the slot or French and English lines
 * telling why not. Size is checked first, then the bytes are parsed, and the slot is touched only
 * once parsing has yielded data.
 */
#include "game/WordFileOffer.h"

#include <algorithm>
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
  // Counted from faultCount, not from the vector's size: with 50 faults and 20 listed, the line
  // says 30 more. The subtraction is unsigned, so faultCount must be at least `listed`.
  if (const std::size_t rest = file.faultCount - listed; rest > 0) {
    lines.push_back("  et " + counted(rest, "autre faute", "autres fautes") + " / and " +
                    counted(rest, "more fault", "more faults"));
  }
  return lines;
}

std::vector<std::string> offerWordFile(GameDataSlot& slot, std::span<const std::uint8_t> bytes,
                                       std::string_view shownName) {
  // Before parsing, so an oversized file costs no reading; exactly 1 MiB still passes.
  if (bytes.size() > kMaxWordFileBytes) return {tooLargeLine(shownName)};
  WordFile file = readWordFile(bytes);
  if (!file.data) return refusalLines(shownName, file, kShownFaults);
  slot.offer(std::move(*file.data));
  return {};
}

}  // namespace zz
