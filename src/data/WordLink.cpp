#include "data/WordLink.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "console/Cp437.h"
#include "data/CompactLink.h"
#include "data/DataStream.h"
#include "data/LinkFrame.h"
#include "data/ListLimits.h"

namespace zz {
namespace {

constexpr std::string_view kMark = "1~";
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kCheckBytes = 4;

// Base64 characters, either alphabet's, to bytes; false where a character is none of them or
// the count of characters cannot be. `strict` takes base64url alone, the unused bits of its
// last character 0, so that a link is read from one spelling only.
bool fromBase64(std::string_view text, bool strict, std::string& bytes) {
  if (text.size() % 4 == 1) return false;
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : text) {
    std::size_t value = kAlphabet.find(c);
    if (!strict && (c == '+' || c == '/')) value = c == '+' ? 62 : 63;
    if (value == std::string_view::npos) return false;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes += static_cast<char>(bits >> held);
    }
  }
  return !strict || (bits & ((1u << held) - 1)) == 0;
}

// The longest text lists can make (wordLinkText): every category at every bound, a label's
// letters as 3 bytes of UTF-8 at most, a word's (folded to capitals and blanks) as one.
constexpr std::size_t kMaxLinkTextBytes =
    limits::kCategories *
    (2 + 3 * limits::kLabelLength + 1 + limits::kWords * (limits::kWordLength + 1));
// Base64's characters for `bytes` bytes, unpadded.
constexpr std::size_t base64Characters(std::size_t bytes) {
  return (bytes * 4 + 2) / 3;
}
// A checked link's characters at most: the text, its length (3 bytes of LEB128) and the check.
constexpr std::size_t kMaxCheckedCharacters = base64Characters(3 + kMaxLinkTextBytes + kCheckBytes);
// An old link's file is taken up to the inbox's limit, 1 MiB: no more of it is read than tells
// the inbox it is over.
constexpr std::size_t kMaxOldLinkCharacters = base64Characters(kMaxOldLinkFileBytes + 1) + 4;

// A checked link's bytes, once its length and check hold. One longer than any lists make is
// refused before it is decoded.
bool checkedFile(std::string_view value, std::string& bytes) {
  std::string all;
  if (!value.starts_with(kMark) || value.size() - kMark.size() > kMaxCheckedCharacters ||
      !fromBase64(value.substr(kMark.size()), true, all) || all.size() < kCheckBytes) {
    return false;
  }
  // The length takes five bytes at most, which any text a link may carry fits in.
  const std::optional<std::string_view> text = unframedLinkBytes(all, 5);
  if (!text) return false;
  bytes = *text;
  return true;
}

}  // namespace

std::string wordLinkText(const GameData& lists) {
  std::string text;
  DataStream stream(lists.block);
  for (const CategoryData& category : lists.categories) {
    text += "# " + cp437ToUtf8(category.label) + "\n";
    stream.seekRecord(category.wordListStart);
    for (std::string word = stream.readItem(); word != "*"; word = stream.readItem()) {
      text += cp437ToUtf8(word) + "\n";
    }
  }
  return text;
}

std::string wordLinkFragment(const GameData& lists) {
  const std::string text = wordLinkText(lists);
  const std::string bytes = framedLinkBytes(text);

  std::string fragment = std::string(kWordLinkKey) + std::string(kMark);
  std::uint32_t bits = 0;
  int held = 0;
  for (const char byte : bytes) {
    bits = (bits << 8) | static_cast<std::uint8_t>(byte);
    for (held += 8; held >= 6; held -= 6) fragment += kAlphabet[(bits >> (held - 6)) & 0x3F];
  }
  if (held > 0) fragment += kAlphabet[(bits << (6 - held)) & 0x3F];
  return fragment;
}

LinkedFile readWordLink(std::string_view fragment) {
  std::string_view value = fragment;
  if (value.starts_with(kWordLinkKey)) value.remove_prefix(kWordLinkKey.size());
  LinkedFile file;
  if (isCompactLink(value)) {
    std::optional<std::string> text = readCompactLink(value);
    if (!text) return {{}, LinkFault::kCutOrChanged};
    file.bytes = std::move(*text);
    return file;
  }
  // A checked link cut before its mark ends is no old link either: an old one holds two
  // characters at least, and never a '~'.
  if (value.find('~') != std::string_view::npos || kMark.starts_with(value)) {
    if (!checkedFile(value, file.bytes)) return {{}, LinkFault::kCutOrChanged};
    return file;
  }
  // As the page's atob read old links: blanks dropped, padding allowed.
  std::string text;
  for (const char c : value) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\f' && c != '\r') text += c;
    // Past the file's limit, whole groups of four: the inbox says it is too large.
    if (text.size() == kMaxOldLinkCharacters) {
      text.resize(text.size() / 4 * 4);
      break;
    }
  }
  if (text.size() % 4 == 0) {
    for (int k = 0; k < 2 && text.ends_with('='); ++k) text.pop_back();
  }
  if (!fromBase64(text, false, file.bytes)) return {{}, LinkFault::kNotBase64};
  return file;
}

}  // namespace zz
