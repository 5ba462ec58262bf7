/*
 * Reads one word line as a teacher typed it, and says in French and English what has to come out
 * of it. markerOf recognises a numbering or a bullet at the front; readWrittenLine drops that
 * first, then parts the rest at commas and semicolons. Each complaint is pushed together with its
 * mend, so the two lists keep the same length and order. The words are views into the caller's
 * text, which has to outlive them, while the mends own their characters.
 */
#include "data/WrittenLine.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "console/Printable.h"
#include "data/WordFold.h"

namespace zz {
namespace {

// What word processors and typists put before a list's items: the hyphen-minus, the
// asterisk, the bullet, the dashes, the middle dot (Word's bullet saved as plain text), the
// white bullet, the small square and the triangular bullet.
constexpr std::array<char32_t, 9> kBullets = {U'-', U'*', U'•', U'–', U'—', U'·', U'◦', U'▪', U'‣'};

bool isBullet(char32_t c) {
  return std::find(kBullets.begin(), kBullets.end(), c) != kBullets.end();
}

// What closes a number in a numbered list: "1.", "2)", "3 -", "4 –".
bool closesNumber(char32_t c) {
  return c == U'.' || c == U')' || c == U'-' || c == U'–' || c == U'—';
}

bool isDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

bool isSeparator(char32_t c) {
  return c == U',' || c == U';';
}

std::string shown(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) out += shownCharacter(c);
  return out;
}

std::size_t blanksFrom(std::u32string_view line, std::size_t at) {
  while (at < line.size() && isBlank(line[at])) ++at;
  return at;
}

struct Marker {
  std::size_t length = 0;  // blanks after it included
  Complaint why;
};

// A number counts only with a closing sign after it: "3 mots" has no marker, while "12 - mot"
// gives the number "12 -" and a length of 5, the blank after the dash included.
std::optional<Marker> markerOf(std::u32string_view line) {
  std::size_t digits = 0;
  while (digits < line.size() && isDigit(line[digits])) ++digits;
  if (digits > 0) {
    const std::size_t close = blanksFrom(line, digits);
    // A line of digits alone ends here; the size is tested first because close may be one past the
    // last character.
    if (close == line.size() || !closesNumber(line[close])) return std::nullopt;
    const std::string number = shown(line.substr(0, close + 1));
    return Marker{
        blanksFrom(line, close + 1),
        {"enlevez la numérotation « " + number + " » ; le jeu suit déjà l'ordre des lignes",
         "remove the numbering \"" + number +
             "\"; the game already follows the order of the lines"}};
  }
  if (line.empty() || !isBullet(line.front())) return std::nullopt;
  const std::string bullet = shownCharacter(line.front());
  return Marker{blanksFrom(line, 1),
                {"enlevez la puce « " + bullet + " » ; un mot par ligne suffit",
                 "remove the bullet \"" + bullet + "\"; one word a line is enough"}};
}

}  // namespace

std::u32string_view trimmed(std::u32string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::u32string_view withoutMarker(std::u32string_view line) {
  const std::optional<Marker> marker = markerOf(line);
  return marker ? line.substr(marker->length) : line;
}

WrittenLine readWrittenLine(std::u32string_view line) {
  WrittenLine written;
  if (std::optional<Marker> marker = markerOf(line)) {
    written.complaints.push_back(std::move(marker->why));
    line.remove_prefix(marker->length);
    // Copied before the split below, so this mend shows the line with only its marker gone, even
    // when a second complaint follows.
    written.mends.emplace_back(line);
  }
  // A marker with nothing after it leaves its complaint and an empty mend, but no word.
  if (line.empty()) return written;

  std::vector<std::u32string_view> parts;
  std::optional<char32_t> separator;
  // start may equal the size, after a separator that ends the line; that last round finds an empty
  // part and drops it.
  for (std::size_t start = 0; start <= line.size();) {
    const auto end = std::find_if(line.begin() + start, line.end(), isSeparator);
    const std::size_t stop = end - line.begin();
    // Only the first separator is kept for the message: "a, b; c" is said to be parted by a comma.
    if (end != line.end() && !separator) separator = *end;
    if (const std::u32string_view part = trimmed(line.substr(start, stop - start)); !part.empty()) {
      parts.push_back(part);
    }
    start = stop + 1;
  }
  // A lone word with a comma after it is a word with a stray character, said as such.
  if (parts.size() < 2) {
    // The whole line goes in, not the trimmed part, so "mot," keeps its comma.
    written.words.push_back(line);
    return written;
  }
  const std::string count = std::to_string(parts.size());
  // Two parts need a separator between them, so it holds a value here.
  const std::string mark = shownCharacter(*separator);
  written.complaints.push_back(
      {count + " mots sur une ligne, séparés par « " + mark + " » ; écrivez un mot par ligne",
       count + " words on one line, separated by \"" + mark + "\"; write one word a line"});
  std::u32string oneALine;
  for (const std::u32string_view part : parts) oneALine += std::u32string(part) + U"\n";
  oneALine.pop_back();
  written.mends.push_back(std::move(oneALine));
  written.words = std::move(parts);
  return written;
}

}  // namespace zz
