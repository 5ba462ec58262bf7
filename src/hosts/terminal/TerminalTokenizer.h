#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zz {

enum class InputEncoding : std::uint8_t { Utf8, Latin1 };

// A control sequence's parameters: numbers separated by ';', each with its first ':'
// sub-parameter; later sub-parameters, and numbers past the fourth, are skipped.
struct SequenceParameters {
  std::array<int, 4> values{};
  std::array<int, 4> subs{};
  int count = 0;

  // The `i`th number, or `missing` where it is absent or 0.
  int at(int i, int missing) const { return i < count && values[i] > 0 ? values[i] : missing; }
  int subAt(int i) const { return i < count ? subs[i] : 0; }

  friend bool operator==(const SequenceParameters&, const SequenceParameters&) = default;
};

// One thing a terminal sent, as its syntax has it; what it means is the key map's business.
struct TerminalToken {
  enum class Kind : std::uint8_t {
    Character,  // `character`: text, a C0 control or DEL included
    Escape,     // Esc alone: at a pause, or before another Esc
    Escaped,    // Esc then `character`, which starts no sequence
    Csi,        // ESC [ `leader` `parameters` `intermediates` `final`
    LinuxCsi,   // ESC [ [ `final`, the Linux console's own form
    Ss3,        // ESC O `parameters` `final`
    String,     // ESC ] (OSC), P (DCS), _ (APC), ^ (PM) or X (SOS), up to its terminator
  };
  Kind kind = Kind::Character;
  char32_t character = 0;
  char leader = 0;             // '<' to '?' right after ESC [, else 0
  bool intermediates = false;  // bytes 0x20 to 0x2F before the final byte
  char final = 0;
  SequenceParameters parameters;
  // Csi and String: the whole sequence, 8-bit introducers written as Esc and their 7-bit form.
  std::string bytes;

  friend bool operator==(const TerminalToken&, const TerminalToken&) = default;
};

// Cuts the bytes a terminal sends into tokens: ECMA-48 escape and control sequences and
// strings, their 8-bit introducers where a byte is a character (Latin-1), text in UTF-8 (as
// readUtf8 reads it: a malformed unit is dropped) or Latin-1. What ends in the middle of a token
// is kept for the next feed; a lone Esc stays pending until the caller decides it with flush()
// after a short pause. What breaks a sequence off (a control byte, CAN, SUB, a new sequence) is
// dropped with it, and a sequence that grows past reason is dropped as garbage. Pure: no clock
// and no I/O.
class TerminalTokenizer {
 public:
  TerminalTokenizer() = default;
  explicit TerminalTokenizer(InputEncoding encoding) : encoding_(encoding) {}

  // Reads `bytes` after what was kept from earlier feeds; appends the finished tokens.
  void feed(std::string_view bytes, std::vector<TerminalToken>& out);
  // Whether bytes wait for more: an Esc alone, a sequence or a UTF-8 character cut short.
  bool pending() const { return !kept_.empty() || discarding_; }
  // Decides the waiting bytes as they stand: a lone Esc is Escape, Esc and the introducer of a
  // sequence is that character Escaped, anything else unfinished is dropped.
  void flush(std::vector<TerminalToken>& out);

  // A sequence longer than this, cut short, is garbage: dropped.
  static constexpr std::size_t kMaxSequenceBytes = 64;
  // A string longer than this is dropped, and its rest up to its end with it.
  static constexpr std::size_t kMaxStringBytes = 1024;

 private:
  enum class Step : std::uint8_t { Done, NeedMore };

  // Reads one token from the front of `in`, removing its bytes; NeedMore leaves `in` as it was
  // when it ends in the middle of something. `final`: no more bytes are coming.
  Step readOne(std::string_view& in, bool final, std::vector<TerminalToken>& out);
  Step readEscape(std::string_view& in, bool final, std::vector<TerminalToken>& out);
  Step readString(std::string_view& in, bool final, std::vector<TerminalToken>& out);
  Step readCsi(std::string_view& in, std::vector<TerminalToken>& out) const;
  Step readSs3(std::string_view& in, std::vector<TerminalToken>& out) const;
  // Reads the character at `from` as a token of `kind` (Character, or Escaped after an Esc);
  // a malformed one goes with nothing.
  Step readCharacter(std::string_view& in, std::size_t from, bool final, TerminalToken::Kind kind,
                     std::vector<TerminalToken>& out) const;
  // Drops bytes up to the end of a string cut short for its length; false while it goes on.
  bool skipDiscarded(std::string_view& in);
  // The Latin-1 string terminator (0x9C), or an ordinary character in UTF-8.
  bool isC1StringTerminator(char c) const;

  InputEncoding encoding_ = InputEncoding::Utf8;
  std::string kept_;
  bool discarding_ = false;  // inside a string too long to keep
};

}  // namespace zz
