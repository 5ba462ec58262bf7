#include "data/WordLink.h"

#include <optional>
#include <span>

#include "console/Cp437.h"
#include "data/DataStream.h"

namespace zz {
namespace {

constexpr std::string_view kMark = "1~";
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kCheckBytes = 4;

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string base64url(std::span<const std::uint8_t> bytes) {
  std::string text;
  std::uint32_t bits = 0;
  int held = 0;
  for (const std::uint8_t byte : bytes) {
    bits = (bits << 8) | byte;
    held += 8;
    while (held >= 6) {
      held -= 6;
      text += kAlphabet[(bits >> held) & 0x3F];
    }
  }
  if (held > 0) text += kAlphabet[(bits << (6 - held)) & 0x3F];
  return text;
}

// The value of a base64 character, either alphabet's, or -1.
int sextet(char c) {
  if (c == '+') return 62;
  if (c == '/') return 63;
  const std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Base64 characters to bytes; the unused bits of the last character must be 0 when `strict`.
std::optional<std::vector<std::uint8_t>> fromBase64(std::string_view text, bool strict) {
  if (text.size() % 4 == 1) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : text) {
    const int value = sextet(c);
    if (value < 0 || (strict && (c == '+' || c == '/'))) return std::nullopt;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes.push_back(static_cast<std::uint8_t>(bits >> held));
    }
  }
  if (strict && (bits & ((1u << held) - 1)) != 0) return std::nullopt;
  return bytes;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX sequences decoded, as decodeURIComponent does; nothing for a '%' without two hex digits.
std::optional<std::string> percentDecoded(std::string_view text) {
  std::string plain;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '%') {
      plain += text[k];
      continue;
    }
    if (k + 2 >= text.size()) return std::nullopt;
    const int high = hexDigit(text[k + 1]);
    const int low = hexDigit(text[k + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    plain += static_cast<char>(high * 16 + low);
    k += 2;
  }
  return plain;
}

// A checked link's bytes once its length and check hold.
std::optional<std::vector<std::uint8_t>> checkedFile(std::string_view value) {
  if (!value.starts_with(kMark)) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> decoded =
      fromBase64(value.substr(kMark.size()), true);
  if (!decoded || decoded->size() < kCheckBytes) return std::nullopt;
  const std::span<const std::uint8_t> all(*decoded);
  const std::span<const std::uint8_t> checked = all.first(all.size() - kCheckBytes);
  std::uint32_t check = 0;
  for (const std::uint8_t byte : all.last(kCheckBytes)) check = (check << 8) | byte;
  if (crc32(checked) != check) return std::nullopt;
  std::uint64_t length = 0;
  std::size_t at = 0;
  for (int shift = 0;; shift += 7) {
    if (at == checked.size() || shift > 28) return std::nullopt;
    const std::uint8_t byte = checked[at++];
    length |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) break;
  }
  if (length != checked.size() - at) return std::nullopt;
  return std::vector<std::uint8_t>(checked.begin() + static_cast<std::ptrdiff_t>(at),
                                   checked.end());
}

// An old link's bytes as the page's atob read them: blanks dropped, padding allowed.
std::optional<std::vector<std::uint8_t>> oldFile(std::string value) {
  std::erase_if(
      value, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; });
  if (value.size() % 4 == 0) {
    for (int k = 0; k < 2 && value.ends_with('='); ++k) value.pop_back();
  }
  return fromBase64(value, false);
}

}  // namespace

std::string wordLinkText(const GameData& lists) {
  std::string text;
  DataStream stream(lists.block);
  for (const CategoryData& category : lists.categories) {
    text += "# " + cp437ToUtf8(category.label) + "\n";
    stream.seekRecord(category.wordListStart);
    for (std::string word = stream.readItem(); word != "*"; word = stream.readItem()) {
      const std::size_t first = word.find_first_not_of(' ');
      const std::size_t last = word.find_last_not_of(' ');
      text += cp437ToUtf8(first == std::string::npos ? "" : word.substr(first, last - first + 1));
      text += "\n";
    }
  }
  return text;
}

std::string wordLinkFragment(const GameData& lists) {
  const std::string text = wordLinkText(lists);
  std::vector<std::uint8_t> bytes;
  for (std::size_t length = text.size();; length >>= 7) {
    bytes.push_back(static_cast<std::uint8_t>((length & 0x7F) | (length > 0x7F ? 0x80 : 0)));
    if (length <= 0x7F) break;
  }
  bytes.insert(bytes.end(), text.begin(), text.end());
  const std::uint32_t check = crc32(bytes);
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<std::uint8_t>(check >> shift));
  }
  return std::string(kWordLinkKey) + std::string(kMark) + base64url(bytes);
}

LinkedFile readWordLink(std::string_view fragment) {
  std::string_view value = fragment;
  if (value.starts_with(kWordLinkKey)) value.remove_prefix(kWordLinkKey.size());
  const std::optional<std::string> plain = percentDecoded(value);
  // A checked link cut before its mark ends, or cut in its percent-encoded mark, is no old link
  // either: an old one holds at least two characters and never a '~'.
  const std::string_view raw = plain ? std::string_view(*plain) : value;
  const bool checked = raw.find('~') != std::string_view::npos || kMark.starts_with(raw) ||
                       std::string_view("1%7E").starts_with(raw) ||
                       std::string_view("1%7e").starts_with(raw);
  if (checked) {
    std::optional<std::vector<std::uint8_t>> bytes;
    if (plain) bytes = checkedFile(*plain);
    if (!bytes) return {{}, LinkFault::kCutOrChanged};
    return {std::move(*bytes), LinkFault::kNone};
  }
  std::optional<std::vector<std::uint8_t>> bytes;
  if (plain) bytes = oldFile(*plain);
  if (!bytes) return {{}, LinkFault::kNotBase64};
  return {std::move(*bytes), LinkFault::kNone};
}

}  // namespace zz
