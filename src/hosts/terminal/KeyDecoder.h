#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "hosts/terminal/TerminalKeyMap.h"
#include "hosts/terminal/TerminalTokenizer.h"

namespace zz {

// Turns the bytes a terminal sends into PC keystrokes: the tokenizer cuts them into sequences
// and characters (TerminalTokenizer), the key map says which key each one is (terminalKeyEvent).
// Bytes that end in the middle of a sequence or of a UTF-8 character are kept for the next
// feed; a lone Esc stays pending until the caller decides it with flush() after a short pause.
// Pure: no clock and no I/O.
class KeyDecoder {
 public:
  struct Options {
    InputEncoding encoding = InputEncoding::Utf8;
    // The Linux console's numbering of its shifted function keys (KeyMapVariant); the only
    // place TERM is consulted.
    bool linuxConsoleFunctionKeys = false;
  };

  KeyDecoder() = default;
  explicit KeyDecoder(Options options)
      : tokenizer_(options.encoding),
        variant_{.linuxConsoleFunctionKeys = options.linuxConsoleFunctionKeys} {}

  // Decodes `bytes` after what was kept from earlier feeds; appends the finished events.
  void feed(std::string_view bytes, std::vector<KeyEvent>& out);
  // Whether bytes wait for more: an Esc alone, a sequence or a UTF-8 character cut short.
  bool pending() const { return tokenizer_.pending(); }
  // Decides the waiting bytes as they stand: a lone Esc is the Esc key, Esc and one character
  // is Alt with that character, anything else unfinished is dropped.
  void flush(std::vector<KeyEvent>& out);

  // A string (OSC, DCS...) longer than this is dropped, and its rest up to its end with it.
  static constexpr std::size_t kMaxStringBytes = TerminalTokenizer::kMaxStringBytes;

 private:
  void map(std::vector<KeyEvent>& out);

  TerminalTokenizer tokenizer_;
  KeyMapVariant variant_{};
  std::vector<TerminalToken> tokens_;  // kept between feeds for its room only
};

}  // namespace zz
