/*
 * Turns the raw bytes of a text file into numbered lines of code points. The constructor settles
 * the encoding once, from the opening bytes or a check of the whole text; next() then walks the
 * bytes, taking one character at a time from unitAt() and moving at_ on by its length. Bytes that
 * make no character become a complaint on their line instead of stopping the read, so the lines
 * after them keep their right numbers.
 */
#include "data/TextLines.h"

#include <array>
#include <string_view>

#include "console/Printable.h"
#include "console/Utf8.h"

namespace zz {
namespace {

std::string_view asChars(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// An empty text passes, so an empty file counts as UTF-8.
bool isUtf8(std::string_view text) {
  while (!text.empty()) {
    const Utf8Unit unit = readUtf8(text);
    if (unit.kind != Utf8Kind::CodePoint) return false;
    text.remove_prefix(unit.length);
  }
  return true;
}

// Windows-1252's codes 0x80 to 0x9F; 0 where the code is no character. Every other byte is the
// code point of the same number.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

std::string hexByte(std::uint8_t byte) {
  return "0x" + upperHex(byte, 2);
}

bool isHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

TextLines::TextLines(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
  const std::string_view text = asChars(bytes);
  // A file with this mark stays UTF-8 even where later bytes are broken: they are complained of
  // line by line, and the Windows-1252 fallback is left to files without a mark.
  if (text.starts_with("\xEF\xBB\xBF")) {
    at_ = 3;
  } else if (text.starts_with("\xFF\xFE")) {
    encoding_ = TextEncoding::Utf16Le;
    at_ = 2;
  } else if (text.starts_with("\xFE\xFF")) {
    encoding_ = TextEncoding::Utf16Be;
    at_ = 2;
  } else if (!isUtf8(text)) {
    encoding_ = TextEncoding::Windows1252;
  }
}

std::optional<TextLine> TextLines::next() {
  // Tested before a line is numbered: "a\n" gives one line, not a second empty one, and an empty
  // file gives none.
  if (at_ >= bytes_.size()) return std::nullopt;
  TextLine line;
  line.number = ++number_;
  while (at_ < bytes_.size()) {
    Unit unit = unitAt(at_);
    at_ += unit.length;
    if (unit.unreadable) {
      // The first complaint stands for the whole line; the rest is still read, to find where the
      // line ends.
      if (!line.unreadable) line.unreadable = std::move(unit.unreadable);
    } else if (unit.codePoint == U'\n') {
      break;
    } else if (unit.codePoint == U'\r') {
      // The line feed of a CR LF pair is taken here, or it would count as an empty line of its
      // own.
      if (at_ < bytes_.size()) {
        const Unit after = unitAt(at_);
        if (!after.unreadable && after.codePoint == U'\n') at_ += after.length;
      }
      break;
    } else {
      line.text += unit.codePoint;
    }
  }
  return line;
}

TextLines::Unit TextLines::unitAt(std::size_t at) const {
  switch (encoding_) {
    case TextEncoding::Utf8: {
      const Utf8Unit unit = readUtf8(asChars(bytes_.subspan(at)));
      if (unit.kind == Utf8Kind::CodePoint) return {unit.codePoint, unit.length, std::nullopt};
      return {0, unit.length,
              Complaint{"ce n'est pas du texte UTF-8 ; enregistrez le fichier en UTF-8",
                        "this is not UTF-8 text; save the file as UTF-8"}};
    }
    case TextEncoding::Windows1252: {
      const std::uint8_t byte = bytes_[at];
      if (byte < 0x80 || byte > 0x9F) return {byte, 1, std::nullopt};
      if (const char16_t codePoint = kWindows1252High[byte - 0x80]; codePoint != 0) {
        return {codePoint, 1, std::nullopt};
      }
      return {0, 1,
              Complaint{"l'octet " + hexByte(byte) +
                            " n'est aucun caractère en Windows-1252 ; enregistrez le fichier en "
                            "UTF-8",
                        "byte " + hexByte(byte) +
                            " is no character in Windows-1252; save the file as UTF-8"}};
    }
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      return utf16UnitAt(at);
  }
  return {};
}

TextLines::Unit TextLines::utf16UnitAt(std::size_t at) const {
  // A length of 1 brings the reader exactly to the end of the bytes, and codeUnit below can count
  // on two bytes being there.
  if (bytes_.size() - at < 2) {
    return {0, 1,
            Complaint{"le fichier finit par un octet seul, la moitié d'un caractère UTF-16 ; "
                      "enregistrez-le en UTF-8",
                      "the file ends on a lone byte, half a UTF-16 character; save it as UTF-8"}};
  }
  const auto codeUnit = [this](std::size_t k) -> char32_t {
    const char32_t first = bytes_[k];
    const char32_t second = bytes_[k + 1];
    return encoding_ == TextEncoding::Utf16Le ? first | second << 8 : first << 8 | second;
  };
  const char32_t unit = codeUnit(at);
  if (!isHighSurrogate(unit) && !isLowSurrogate(unit)) return {unit, 2, std::nullopt};
  if (isHighSurrogate(unit) && bytes_.size() - at >= 4) {
    const char32_t low = codeUnit(at + 2);
    if (isLowSurrogate(low)) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
      return {0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), 4, std::nullopt};
    }
  }
  // Just the one broken half is passed over, so a line feed right after it still ends the line.
  return {0, 2,
          Complaint{"un caractère UTF-16 est coupé en deux ; enregistrez le fichier en UTF-8",
                    "a UTF-16 character is cut in two; save the file as UTF-8"}};
}

}  // namespace zz
