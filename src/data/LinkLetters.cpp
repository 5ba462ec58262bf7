#include "data/LinkLetters.h"

#include <array>
#include <cstdint>

#include "console/Cp437.h"
#include "data/DataStream.h"

namespace zz {
namespace {

// The symbols: the letters A to Z (a label's a to z), the blank, the end of a word or label,
// and the escape before a byte of its own.
constexpr int kLetters = 26;
constexpr int kSpace = 26;
constexpr int kEnd = 27;
constexpr int kEscape = 28;
constexpr int kSymbols = 29;
// The contexts: the symbol before (a letter or the blank), or a word's start.
constexpr int kStart = 27;
constexpr int kContexts = 28;
constexpr int kMostBits = 15;
constexpr int kListCountBits = 3;
// More text than any word file may hold: a forged link decodes no further.
constexpr std::size_t kMostTextBytes = std::size_t{1} << 20;

// Each symbol's code length in each context, from tools/link-letter-codes.py: a canonical
// Huffman code per row. Changing a length changes every link made since: never done.
constexpr std::array<std::array<std::uint8_t, kSymbols>, kContexts> kCodeBits = {{
    {13, 5, 4, 6, 10, 7, 4, 9, 3, 9, 10, 4, 5, 3, 10, 5, 7, 3, 3, 4, 5, 6, 12, 9, 8, 9, 11, 4, 13},
    {3,  8,  10, 8, 3, 12, 12, 11, 3,  8, 12, 3,  10, 10, 2,
     12, 12, 3,  5, 8, 4,  8,  12, 12, 8, 12, 12, 9,  12},
    {3,  12, 5, 12, 3, 11, 11, 3,  4,  11, 8,  4, 11, 11, 2,
     11, 8,  4, 8,  4, 4,  11, 11, 11, 7,  11, 9, 8,  11},
    {4,  14, 14, 10, 1,  13, 10, 11, 2,  9, 13, 10, 9, 11, 4,
     13, 13, 4,  7,  13, 5,  11, 12, 13, 8, 12, 9,  7, 13},
    {6, 7, 5, 7, 4, 7, 6, 10, 7, 10, 12, 5, 4, 3, 7, 6, 8, 3, 3, 5, 5, 6, 12, 7, 11, 11, 7, 2, 11},
    {3,  13, 13, 13, 3, 3, 13, 13, 2,  13, 13, 4,  13, 13, 3,
     13, 12, 3,  7,  8, 5, 12, 12, 12, 12, 12, 10, 6,  12},
    {3,  13, 13, 12, 2,  13, 8,  10, 3,  13, 12, 5,  7, 4, 3,
     12, 12, 3,  8,  10, 3,  12, 12, 12, 9,  11, 10, 7, 12},
    {2,  13, 13, 13, 2, 13, 13, 13, 3,  13, 13, 7,  8, 7, 2,
     13, 13, 5,  9,  8, 5,  13, 13, 13, 5,  13, 13, 8, 13},
    {5, 6, 4, 5, 3, 5, 5, 12, 12, 12, 11, 4,  5, 3, 4,
     7, 5, 4, 3, 4, 9, 5, 12, 9,  12, 10, 10, 4, 12},
    {2, 9, 9, 9, 3, 9, 9, 9, 4, 9, 8, 9, 9, 9, 2, 9, 9, 9, 9, 9, 2, 9, 9, 9, 8, 8, 8, 7, 8},
    {3, 6, 10, 11, 2, 9, 10, 4, 2, 11, 7, 6, 8, 7, 4, 8, 11, 5, 5, 8, 7, 9, 9, 11, 5, 10, 6, 4, 10},
    {2, 9, 7,  9, 2, 8, 8, 10, 3,  12, 10, 3,  8, 10, 3,
     8, 9, 12, 6, 6, 5, 8, 12, 12, 7,  11, 10, 6, 11},
    {2, 4,  13, 13, 2,  13, 13, 12, 3,  12, 12, 12, 4, 7, 3,
     4, 12, 12, 8,  11, 5,  12, 12, 12, 7,  12, 12, 7, 12},
    {4, 12, 4, 4, 3, 6, 5, 9, 4, 8, 11, 9, 11, 4, 5, 12, 8, 8, 3, 2, 6, 7, 11, 11, 10, 9, 9, 4, 11},
    {8, 6, 5, 6, 8, 8, 5, 9, 4, 10, 10, 4, 4, 2, 8, 5, 7, 3, 4, 4, 3, 7, 11, 8, 6, 10, 9, 8, 11},
    {3, 12, 10, 12, 2, 12, 12, 4,  3,  12, 12, 4,  12, 9, 3,
     5, 12, 3,  6,  5, 5,  11, 11, 11, 8,  11, 11, 8,  11},
    {6, 6, 6, 6, 6, 6, 6, 6, 5, 6, 6, 6, 6, 6, 6, 6, 5, 6, 6, 6, 1, 6, 6, 6, 6, 6, 6, 5, 5},
    {3, 7, 6, 5, 2, 8, 6, 9, 3, 10, 11, 7, 6, 6, 3, 7, 8, 5, 5, 5, 6, 7, 12, 12, 9, 11, 10, 3, 11},
    {4, 11, 6,  12, 3, 10, 12, 9,  5,  12, 11, 10, 7, 11, 4,
     6, 8,  12, 4,  4, 5,  11, 12, 12, 8,  12, 7,  1, 12},
    {3,  12, 10, 12, 2, 12, 12, 6,  3,  12, 12, 11, 11, 12, 4,
     12, 12, 4,  5,  5, 5,  12, 12, 12, 7,  11, 9,  2,  11},
    {5, 5, 5, 5, 3, 6, 6, 12, 4, 10, 11, 4, 5, 6, 7, 5, 9, 2, 3, 4, 12, 6, 12, 5, 9, 11, 10, 6, 12},
    {2,  10, 10, 10, 2, 10, 10, 10, 2, 10, 10, 10, 10, 10, 3,
     10, 10, 4,  10, 9, 5,  9,  9,  9, 9,  9,  9,  9,  9},
    {2, 8, 9, 9, 3, 9, 9, 6, 2, 9, 8, 4, 9, 5, 4, 9, 9, 4, 6, 7, 5, 9, 9, 9, 9, 8, 6, 5, 8},
    {4, 12, 4,  12, 3, 8, 12, 6,  3,  12, 12, 12, 11, 11, 5,
     3, 9,  11, 8,  3, 6, 11, 10, 11, 5,  11, 6,  2,  11},
    {3, 7,  4, 4, 3, 11, 6,  11, 9, 12, 13, 4, 4, 4, 4,
     4, 10, 4, 3, 4, 8,  10, 13, 7, 12, 9,  8, 6, 12},
    {3,  10, 12, 12, 2,  11, 11, 11, 2,  11, 11, 8, 10, 10, 2,
     11, 11, 11, 9,  10, 5,  11, 7,  11, 6,  5,  7, 6,  11},
    {4, 4, 3, 4, 4, 4, 5, 7, 6, 6, 10, 5, 4, 5, 5, 3, 7, 5, 4, 4, 7, 5, 10, 12, 10, 12, 12, 8, 12},
    {4, 4, 3, 3, 4, 5, 5, 6, 5, 7, 9, 5, 4, 7, 6, 4, 8, 4, 4, 5, 8, 5, 11, 12, 10, 8, 13, 4, 13},
}};

// Every row a complete prefix code: any bits decode, one way.
constexpr bool everyRowComplete() {
  for (const auto& row : kCodeBits) {
    std::uint32_t sum = 0;
    for (const std::uint8_t bits : row) {
      if (bits == 0 || bits > kMostBits) return false;
      sum += 1u << (kMostBits - bits);
    }
    if (sum != 1u << kMostBits) return false;
  }
  return true;
}
static_assert(everyRowComplete());

// One context's canonical code: codes given in order of length, then of symbol.
struct Code {
  std::array<std::uint16_t, kSymbols> codeOf{};
  std::array<std::uint8_t, kSymbols> bySymbolOrder{};    // the symbols in code order
  std::array<std::uint16_t, kMostBits + 1> first{};      // the first code of each length
  std::array<std::uint8_t, kMostBits + 1> count{};       // how many codes of each length
  std::array<std::uint8_t, kMostBits + 1> startIndex{};  // where they start in bySymbolOrder
};

std::array<Code, kContexts> makeCodes() {
  std::array<Code, kContexts> codes{};
  for (int context = 0; context < kContexts; ++context) {
    Code& code = codes[context];
    const auto& bits = kCodeBits[context];
    int index = 0;
    std::uint16_t next = 0;
    for (int length = 1; length <= kMostBits; ++length) {
      code.first[length] = next;
      code.startIndex[length] = static_cast<std::uint8_t>(index);
      for (int symbol = 0; symbol < kSymbols; ++symbol) {
        if (bits[symbol] != length) continue;
        code.codeOf[symbol] = next++;
        code.bySymbolOrder[index++] = static_cast<std::uint8_t>(symbol);
        ++code.count[length];
      }
      next = static_cast<std::uint16_t>(next << 1);
    }
  }
  return codes;
}

const std::array<Code, kContexts>& codes() {
  static const std::array<Code, kContexts> made = makeCodes();
  return made;
}

class BitWriter {
 public:
  void put(std::uint32_t value, int bits) {
    for (int k = bits - 1; k >= 0; --k) {
      current_ = static_cast<std::uint8_t>(current_ << 1 | ((value >> k) & 1u));
      if (++held_ == 8) {
        bytes_ += static_cast<char>(current_);
        current_ = 0;
        held_ = 0;
      }
    }
  }
  std::string finish() {
    if (held_ > 0) put(0, 8 - held_);
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
  std::uint8_t current_ = 0;
  int held_ = 0;
};

class BitReader {
 public:
  explicit BitReader(std::string_view bytes) : bytes_(bytes) {}
  std::optional<std::uint32_t> get(int bits) {
    std::uint32_t value = 0;
    for (int k = 0; k < bits; ++k) {
      if (at_ == bytes_.size() * 8) return std::nullopt;
      const auto byte = static_cast<std::uint8_t>(bytes_[at_ / 8]);
      value = value << 1 | ((byte >> (7 - at_ % 8)) & 1u);
      ++at_;
    }
    return value;
  }
  // Whether all that is left is the padding: under a byte, and 0.
  bool atPadding() {
    if (bytes_.size() * 8 - at_ >= 8) return false;
    while (at_ < bytes_.size() * 8) {
      if (get(1) != 0u) return false;
    }
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// A word's or label's symbols, each coded by the one before, then its end.
void putText(BitWriter& out, std::string_view text, bool label) {
  int context = kStart;
  const auto put = [&](int symbol) {
    out.put(codes()[context].codeOf[symbol], kCodeBits[context][symbol]);
    context = symbol == kEscape ? kStart : symbol;
  };
  for (const char c : text) {
    const char first = label ? 'a' : 'A';
    if (c >= first && c < first + kLetters) {
      put(c - first);
    } else if (c == ' ') {
      put(kSpace);
    } else {
      put(kEscape);
      out.put(static_cast<std::uint8_t>(c), 8);
    }
  }
  put(kEnd);
}

std::optional<int> getSymbol(BitReader& in, int context) {
  const Code& code = codes()[context];
  std::uint32_t value = 0;
  for (int length = 1; length <= kMostBits; ++length) {
    const std::optional<std::uint32_t> bit = in.get(1);
    if (!bit) return std::nullopt;
    value = value << 1 | *bit;
    if (value - code.first[length] < code.count[length]) {
      return code.bySymbolOrder[code.startIndex[length] + (value - code.first[length])];
    }
  }
  return std::nullopt;  // a complete code never comes here
}

// A word or label read back in the code page's bytes; nothing where the bits end first or
// escape a control character, which no label or word holds.
std::optional<std::string> getText(BitReader& in, bool label) {
  std::string text;
  int context = kStart;
  for (;;) {
    const std::optional<int> symbol = getSymbol(in, context);
    if (!symbol) return std::nullopt;
    if (*symbol == kEnd) return text;
    context = *symbol == kEscape ? kStart : *symbol;
    if (*symbol < kLetters) {
      text += static_cast<char>((label ? 'a' : 'A') + *symbol);
    } else if (*symbol == kSpace) {
      text += ' ';
    } else {
      const std::optional<std::uint32_t> byte = in.get(8);
      if (!byte || *byte < 0x20) return std::nullopt;
      text += static_cast<char>(*byte);
    }
  }
}

}  // namespace

std::string packLists(const GameData& lists) {
  BitWriter out;
  // The reader takes 1 to 8 lists, never none.
  out.put(static_cast<std::uint32_t>(lists.categories.size() - 1), kListCountBits);
  DataStream stream(lists.block);
  for (const CategoryData& category : lists.categories) {
    putText(out, category.label, true);
    stream.seekRecord(category.wordListStart);
    for (std::string word = stream.readItem(); word != "*"; word = stream.readItem()) {
      putText(out, word, false);
    }
    putText(out, "", false);
  }
  return out.finish();
}

std::optional<std::string> unpackLists(std::string_view bytes) {
  BitReader in(bytes);
  const std::optional<std::uint32_t> count = in.get(kListCountBits);
  if (!count) return std::nullopt;
  std::string text;
  for (std::uint32_t list = 0; list <= *count; ++list) {
    const std::optional<std::string> label = getText(in, true);
    if (!label) return std::nullopt;
    text += "# " + cp437ToUtf8(*label) + "\n";
    for (;;) {
      const std::optional<std::string> word = getText(in, false);
      if (!word) return std::nullopt;
      if (word->empty()) break;
      text += cp437ToUtf8(*word) + "\n";
      if (text.size() > kMostTextBytes) return std::nullopt;
    }
  }
  if (!in.atPadding()) return std::nullopt;
  return text;
}

}  // namespace zz
