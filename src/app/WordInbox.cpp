/*
 * Turns the bytes of a word file into either lists or bilingual lines of text, French before
 * English. The size is checked first, then readWordFile parses, and its outcome decides between
 * refusal lines and notes, which share one routine for listing items. Only the answering path
 * touches a GameDataSlot, and only once the lists are accepted. The report on accepted lists goes
 * back to the stored block and counts words there rather than trusting a figure from the parse.
 */
#include "app/WordInbox.h"

#include <algorithm>
#include <utility>

#include "console/Cp437.h"
#include "data/DataStream.h"
#include "data/WordFile.h"

namespace zz {
namespace {

// Exactly 1 takes the singular; 0 takes the plural form, in both languages.
std::string counted(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Where the text was not read as plain UTF-8, the line that says how it was.
void addEncodingLine(std::vector<std::string>& lines, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      lines.emplace_back("  lu comme UTF-16 / read as UTF-16");
      return;
    case TextEncoding::Windows1252:
      lines.emplace_back("  lu comme Windows-1252 / read as Windows-1252");
      return;
  }
}

// How the items past those listed are counted: "autre faute" / "more fault".
struct OthersWords {
  std::string_view frenchOne;
  std::string_view frenchMany;
  std::string_view englishOne;
  std::string_view englishMany;
};

// Each of the first `maxListed` items in French and in English, then a line for the others.
void addListed(std::vector<std::string>& lines, const std::vector<ListFault>& items,
               std::size_t count, std::size_t maxListed, const OthersWords& others) {
  // `count` is the true total and may exceed what `items` holds, but must not be below the number
  // listed, or the unsigned subtraction below wraps. With 100 items kept, a count of 130 and
  // maxListed 20, 20 items give 40 lines and the last line says 110 more.
  const std::size_t listed = std::min(items.size(), maxListed);
  for (std::size_t k = 0; k < listed; ++k) {
    lines.push_back("  " + frenchText(items[k]));
    lines.push_back("  " + englishText(items[k]));
  }
  if (const std::size_t rest = count - listed; rest > 0) {
    lines.push_back("  et " + counted(rest, others.frenchOne, others.frenchMany) + " / and " +
                    counted(rest, others.englishOne, others.englishMany));
  }
}

std::vector<std::string> refusalLines(std::string_view shownName, const WordFile& file,
                                      std::size_t maxFaults) {
  std::vector<std::string> lines{std::string(shownName) + " : refusé, " +
                                 counted(file.faultCount, "faute", "fautes") + " / refused, " +
                                 counted(file.faultCount, "fault", "faults")};
  addEncodingLine(lines, file.encoding);
  addListed(lines, file.faults, file.faultCount, maxFaults,
            {"autre faute", "autres fautes", "more fault", "more faults"});
  return lines;
}

std::vector<std::string> noteLines(const WordFile& file, std::size_t maxWarnings) {
  std::vector<std::string> lines;
  addEncodingLine(lines, file.encoding);
  addListed(lines, file.warnings, file.warningCount, maxWarnings,
            {"autre remarque", "autres remarques", "more note", "more notes"});
  return lines;
}

// The words of the list from `start`, counted as the game reads them: up to the end item.
std::size_t wordsFrom(DataStream& stream, std::uint16_t start) {
  // The seek makes the count independent of where the stream was left. The loop stops only at the
  // "*" item, which is not counted: two words then "*" give 2.
  stream.seekRecord(start);
  std::size_t words = 0;
  while (stream.readItem() != "*") ++words;
  return words;
}

}  // namespace

// The limit is written out in the text, so it has to change along with kMaxWordFileBytes.
std::string tooLargeLine(std::string_view shownName) {
  return std::string(shownName) +
         " : plus de 1 Mio, ce n'est pas une liste de mots / over 1 MiB, not a word list";
}

TakenWordFile takeWordFile(std::span<const std::uint8_t> bytes, std::string_view shownName,
                           std::size_t maxFaults) {
  // Tested before parsing, so an oversized file costs no read of its text; a file of exactly the
  // limit still passes.
  if (bytes.size() > kMaxWordFileBytes) return {std::nullopt, {tooLargeLine(shownName)}, {}};
  WordFile file = readWordFile(bytes, shownName);
  if (!file.data) return {std::nullopt, refusalLines(shownName, file, maxFaults), {}};
  return {std::move(file.data), {}, noteLines(file, maxFaults)};
}

std::vector<std::string> listsReport(std::string_view shownName, const GameData& lists) {
  const std::size_t count = lists.categories.size();
  std::vector<std::string> lines{std::string(shownName) + " : " +
                                 counted(count, "catégorie", "catégories") + " / " +
                                 counted(count, "category", "categories")};
  // One stream serves every list, since wordsFrom seeks before it reads.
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
    // Padding is measured on the stored label, where an accented letter is one byte, not on its
    // UTF-8 form. "les mois" (8) gets 10 spaces, and "12" then gets 2 more. The min calls keep the
    // unsigned subtractions from wrapping on longer values.
    row.append(18 - std::min<std::size_t>(category.label.size(), 17), ' ');
    row.append(4 - std::min<std::size_t>(figure.size(), 4), ' ');
    lines.push_back(row + figure + (words == 1 ? " mot / word" : " mots / words"));
  }
  return lines;
}

WordFileAnswer answerWordFile(GameDataSlot& slot, std::span<const std::uint8_t> bytes,
                              std::string_view shownName) {
  TakenWordFile taken = takeWordFile(bytes, shownName, kShownFaults);
  // On a refusal the slot is left as it was, so the lists it already holds stay.
  if (taken.lists) slot.offer(std::move(*taken.lists));
  return {std::move(taken.refusal), std::move(taken.notes)};
}

std::vector<std::string> offerWordFile(GameDataSlot& slot, std::span<const std::uint8_t> bytes,
                                       std::string_view shownName) {
  // An empty result means the lists were offered, as every refusal has at least one line.
  return answerWordFile(slot, bytes, shownName).refusal;
}

std::string_view linkFaultLine(LinkFault fault) {
  // Every value but kCutOrChanged gets the second text, kNone included, so callers test for a
  // fault first. Both texts are literals, so the returned view stays valid.
  return fault == LinkFault::kCutOrChanged
             ? "ce lien est coupé ou abîmé : demandez-le à nouveau / this link is cut or "
               "damaged: ask for it again"
             : "lien / link : abîmé, ce n’est pas une liste de mots / damaged, not a word list";
}

}  // namespace zz
