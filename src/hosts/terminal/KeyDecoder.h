#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/Keyboard.h"

namespace zz {

// What the player did, as one event of the byte stream a terminal sends.
struct KeyEvent {
  enum class Kind : std::uint8_t { Key, Break };
  Kind kind = Kind::Key;
  KeyStroke key{};

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

enum class InputEncoding : std::uint8_t { Utf8, Latin1 };

// Turns the bytes a terminal sends into PC keystrokes: it finds the key and its modifiers, and
// the PC kit (hosts/pc/PcKey.h) gives their PC codes. It knows the sequences of the xterm
// family (modified keys included), VT220, the Linux console, rxvt, tmux and screen at once,
// whatever TERM says, because terminals often run under a TERM that is not quite theirs.
// Bytes that end in the middle of a sequence or of a UTF-8 character are kept for the next
// feed; a lone Esc stays pending until the caller decides it with flush() after a short pause.
// Pure: no clock and no I/O.
class KeyDecoder {
 public:
  struct Options {
    InputEncoding encoding = InputEncoding::Utf8;
    // The Linux console numbers its shifted function keys ESC [ 25 ~ onwards from Shift+F1,
    // where rxvt and VT220 keyboards start at Shift+F3; the only place TERM is consulted.
    bool linuxConsoleFunctionKeys = false;
  };

  KeyDecoder() = default;
  explicit KeyDecoder(Options options) : options_(options) {}

  // Decodes `bytes` after what was kept from earlier feeds; appends the finished events.
  void feed(std::string_view bytes, std::vector<KeyEvent>& out);
  // Whether bytes wait for more: an Esc alone, a sequence or a UTF-8 character cut short.
  bool pending() const { return !kept_.empty(); }
  // Decides the waiting bytes as they stand: a lone Esc is the Esc key, Esc and one character
  // is Alt with that character, anything else unfinished is dropped.
  void flush(std::vector<KeyEvent>& out);

  // A sequence longer than this is garbage, not a key: dropped.
  static constexpr std::size_t kMaxSequenceBytes = 32;

 private:
  enum class Step : std::uint8_t { Done, NeedMore };

  // Decodes one event from the front of `in`, removing its bytes; NeedMore leaves `in` as it
  // was when it ends in the middle of something.
  Step decodeOne(std::string_view& in, bool final, std::vector<KeyEvent>& out) const;
  Step decodeEscape(std::string_view& in, bool final, std::vector<KeyEvent>& out) const;
  Step decodeCsi(std::string_view& in, std::vector<KeyEvent>& out) const;
  Step decodeSs3(std::string_view& in, std::vector<KeyEvent>& out) const;
  Step decodeText(std::string_view& in, bool final, std::vector<KeyEvent>& out) const;

  Options options_{};
  std::string kept_;
};

}  // namespace zz
