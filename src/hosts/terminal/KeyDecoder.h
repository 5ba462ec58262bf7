#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/Keyboard.h"

namespace zz {

// What the player did, or what the terminal answered, as one event of the byte stream a
// terminal sends.
struct KeyEvent {
  // Key: `key`. Break: Ctrl+Break. CapsLock: the Caps Lock key pressed (only where the
  // terminal reports it, under the keyboard protocol). Reply: a string (DCS, OSC) or a device
  // report (CSI ? ... c, CSI > ... c, CSI ? ... u) that answers a question, whole in `reply`.
  enum class Kind : std::uint8_t { Key, Break, CapsLock, Reply };
  Kind kind = Kind::Key;
  KeyStroke key{};
  std::string reply;

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

enum class InputEncoding : std::uint8_t { Utf8, Latin1 };

// Turns the bytes a terminal sends into PC keystrokes: it finds the key and its modifiers, and
// the PC kit (hosts/pc/PcKey.h) gives their PC codes. It knows the sequences of the xterm
// family (modified keys included), VT220, the Linux console, rxvt, tmux and screen at once,
// whatever TERM says, because terminals often run under a TERM that is not quite theirs.
// The progressive keyboard protocol's keys (CSI code ; modifiers u) carry Shift, so their
// letters come as the PC would give them; a plain letter cannot tell Shift from the player's
// Caps Lock and comes as the unshifted key, which the console's forced Caps Lock makes a
// capital. What the terminal sends that is no key (its replies, strings, reports) is never
// typed: replies become Reply events, the rest is dropped.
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
  bool pending() const { return !kept_.empty() || discarding_; }
  // Decides the waiting bytes as they stand: a lone Esc is the Esc key, Esc and one character
  // is Alt with that character, anything else unfinished is dropped.
  void flush(std::vector<KeyEvent>& out);

  // A sequence longer than this is garbage, not a key: dropped.
  static constexpr std::size_t kMaxSequenceBytes = 64;
  // A string (OSC, DCS...) longer than this is dropped, and its rest up to its end with it.
  static constexpr std::size_t kMaxStringBytes = 1024;

 private:
  enum class Step : std::uint8_t { Done, NeedMore };

  // Decodes one event from the front of `in`, removing its bytes; NeedMore leaves `in` as it
  // was when it ends in the middle of something.
  Step decodeOne(std::string_view& in, bool final, std::vector<KeyEvent>& out);
  Step decodeEscape(std::string_view& in, bool final, std::vector<KeyEvent>& out);
  Step decodeString(std::string_view& in, bool final, std::vector<KeyEvent>& out);
  // Drops bytes up to the end of a string cut short for its length; false while it goes on.
  bool skipDiscarded(std::string_view& in);
  Step decodeCsi(std::string_view& in, std::vector<KeyEvent>& out) const;
  Step decodeSs3(std::string_view& in, std::vector<KeyEvent>& out) const;
  Step decodeText(std::string_view& in, bool final, std::vector<KeyEvent>& out) const;

  Options options_{};
  std::string kept_;
  bool discarding_ = false;  // inside a string too long to keep
};

}  // namespace zz
