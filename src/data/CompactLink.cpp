#include "data/CompactLink.h"

#include <algorithm>
#include <cstdint>

#include "data/DataStream.h"
#include "data/LinkFrame.h"
#include "data/LinkLetters.h"
#include "data/WordLink.h"

namespace zz {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ$+-./:";
constexpr std::uint32_t kBase = 42;
static_assert(kAlphabet.size() == kBase);
constexpr std::size_t kGroupBytes = 8;
constexpr std::size_t kCheckBytes = 4;
// Far over the packing of eight lists of 999 words of 22 letters (under 100 KB).
constexpr std::size_t kMostPackedBytes = std::size_t{1} << 18;
// The length's LEB128 bytes for kMostPackedBytes.
constexpr std::size_t kMostLengthBytes = 3;

using Wide = unsigned __int128;

// The characters that spell `bytes` bytes of a group: the fewest whose values cover theirs.
constexpr std::size_t charsFor(std::size_t bytes) {
  Wide values = 1;
  std::size_t chars = 0;
  while (values < Wide{1} << (8 * bytes)) {
    values *= kBase;
    ++chars;
  }
  return chars;
}
constexpr std::size_t kGroupChars = charsFor(kGroupBytes);
static_assert(kGroupChars == 12);

// The bytes a count of characters spells; nothing where no count of bytes is spelt so.
std::optional<std::size_t> bytesSpelt(std::size_t chars) {
  std::size_t bytes = chars / kGroupChars * kGroupBytes;
  const std::size_t rest = chars % kGroupChars;
  if (rest == 0) return bytes;
  for (std::size_t last = 1; last < kGroupBytes; ++last) {
    if (charsFor(last) == rest) return bytes + last;
  }
  return std::nullopt;
}

void spellGroup(std::string_view group, std::string& out) {
  std::uint64_t value = 0;
  for (const char byte : group) value = value << 8 | static_cast<std::uint8_t>(byte);
  std::string chars(charsFor(group.size()), '0');
  for (std::size_t k = chars.size(); k-- > 0; value /= kBase) chars[k] = kAlphabet[value % kBase];
  out += chars;
}

// A group's bytes from its characters; false where one is no character of the form or their
// value is past the bytes' (a second spelling).
bool readGroup(std::string_view chars, std::size_t bytes, std::string& out) {
  Wide value = 0;
  for (const char c : chars) {
    const std::size_t digit = kAlphabet.find(c);
    if (digit == std::string_view::npos) return false;
    value = value * kBase + digit;
  }
  if (value >> (8 * bytes) != 0) return false;
  for (std::size_t k = bytes; k-- > 0;) out += static_cast<char>(value >> (8 * k));
  return true;
}

// The groups of characters from `at` (a group's start) up to `bytes` bytes in all.
bool readGroups(std::string_view text, std::size_t bytes, std::string& out) {
  for (std::size_t at = 0; at < text.size(); at += kGroupChars) {
    const std::size_t groupBytes = std::min(kGroupBytes, bytes - out.size());
    if (!readGroup(text.substr(at, charsFor(groupBytes)), groupBytes, out)) return false;
  }
  return true;
}

bool endsLikeASentence(std::string_view text) {
  return text.ends_with('.') || text.ends_with(':');
}

}  // namespace

std::string compactLinkFragment(const GameData& lists) {
  const std::string bytes = framedLinkBytes(packLists(lists));

  std::string fragment = std::string(kWordLinkKey) + std::string(kCompactMark);
  for (std::size_t at = 0; at < bytes.size(); at += kGroupBytes) {
    spellGroup(std::string_view(bytes).substr(at, kGroupBytes), fragment);
  }
  if (endsLikeASentence(fragment)) fragment += '/';
  return fragment;
}

std::string compactListFragment(const GameData& lists, std::size_t index) {
  const CategoryData& category = lists.categories.at(index);
  WordList list{category.label, {}};
  DataStream stream(lists.block);
  stream.seekRecord(category.wordListStart);
  for (std::string word = stream.readItem(); word != "*"; word = stream.readItem()) {
    list.words.push_back(word);
  }
  return compactLinkFragment(buildGameData({list}));
}

bool isCompactLink(std::string_view value) {
  return value.starts_with(kCompactMark) ||
         (value.size() < kCompactMark.size() && kCompactMark.starts_with(value));
}

std::optional<std::string> readCompactLink(std::string_view value) {
  if (!value.starts_with(kCompactMark)) return std::nullopt;
  std::string_view text = value.substr(kCompactMark.size());
  if (text.ends_with('/') && endsLikeASentence(text.substr(0, text.size() - 1))) {
    text.remove_suffix(1);
  } else if (endsLikeASentence(text)) {
    return std::nullopt;
  }
  const std::optional<std::size_t> total = bytesSpelt(text.size());
  if (!total || *total > kMostLengthBytes + kMostPackedBytes + kCheckBytes) return std::nullopt;

  // The length first, from the first group alone: a cut or absurd one stops here.
  std::string bytes;
  const std::size_t firstBytes = std::min(kGroupBytes, *total);
  if (!readGroup(text.substr(0, charsFor(firstBytes)), firstBytes, bytes)) return std::nullopt;
  const std::optional<FrameLength> length = readFrameLength(bytes, kMostLengthBytes);
  if (!length || length->value + length->bytes + kCheckBytes != *total) return std::nullopt;

  if (!readGroups(text.substr(std::min(text.size(), kGroupChars)), *total, bytes)) {
    return std::nullopt;
  }
  const std::optional<std::string_view> packed = unframedLinkBytes(bytes, kMostLengthBytes);
  if (!packed) return std::nullopt;
  return unpackLists(*packed);
}

}  // namespace zz
