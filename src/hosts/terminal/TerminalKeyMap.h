#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/Keyboard.h"
#include "hosts/terminal/TerminalTokenizer.h"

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

// Which of the terminals' variants to take where two of them send the same sequence.
struct KeyMapVariant {
  // The Linux console numbers its shifted function keys ESC [ 25 ~ onwards from Shift+F1,
  // where rxvt and VT220 keyboards start at Shift+F3.
  bool linuxConsoleFunctionKeys = false;
};

// The event a token stands for, if any: the key and its modifiers, whose PC codes the PC kit
// (hosts/pc/PcKey.h) gives. It knows the sequences of the xterm family (modified keys
// included), VT220, the Linux console, rxvt, tmux and screen at once, whatever TERM says,
// because terminals often run under a TERM that is not quite theirs. The progressive keyboard
// protocol's keys (CSI code ; modifiers u) carry Shift, so their letters come as the PC would
// give them; a plain letter cannot tell Shift from the player's Caps Lock and comes as the
// unshifted key, which the console's forced Caps Lock makes a capital. What the terminal sends
// that is no key (its replies, strings, reports) is never typed: the replies to a question
// become Reply events, the rest nothing.
std::optional<KeyEvent> terminalKeyEvent(const TerminalToken& token, KeyMapVariant variant);

}  // namespace zz
