#include "data/WordLink.h"

#include "console/Cp437.h"
#include "data/CompactLink.h"
#include "data/Crc32.h"
#include "data/DataStream.h"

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

// A checked link's bytes, once its length and check hold.
bool checkedFile(std::string_view value, std::string& bytes) {
  std::string all;
  if (!value.starts_with(kMark) || !fromBase64(value.substr(kMark.size()), true, all) ||
      all.size() < kCheckBytes) {
    return false;
  }
  const std::string_view checked = std::string_view(all).substr(0, all.size() - kCheckBytes);
  std::uint32_t check = 0;
  for (std::size_t k = checked.size(); k < all.size(); ++k) {
    check = (check << 8) | static_cast<std::uint8_t>(all[k]);
  }
  std::size_t length = 0;
  std::size_t at = 0;
  for (int shift = 0; at < checked.size() && shift <= 28; shift += 7) {
    const auto byte = static_cast<std::uint8_t>(checked[at++]);
    length |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) {
      if (crc32(checked) != check || length != checked.size() - at) return false;
      bytes = checked.substr(at);
      return true;
    }
  }
  return false;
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
  std::string bytes;
  std::size_t length = text.size();
  for (; length > 0x7F; length >>= 7) bytes += static_cast<char>((length & 0x7F) | 0x80);
  bytes += static_cast<char>(length);
  bytes += text;
  const std::uint32_t check = crc32(bytes);
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(check >> shift);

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
  }
  if (text.size() % 4 == 0) {
    for (int k = 0; k < 2 && text.ends_with('='); ++k) text.pop_back();
  }
  if (!fromBase64(text, false, file.bytes)) return {{}, LinkFault::kNotBase64};
  return file;
}

}  // namespace zz
