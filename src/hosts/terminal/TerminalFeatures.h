#pragma once

#include <string>

namespace zz {

// What the terminal says of itself when asked at the start, beyond what TERM and terminfo
// tell. All false where it did not answer in time.
struct TerminalFeatures {
  bool answered = false;          // it answered the device attributes query
  bool keyboardProtocol = false;  // the progressive keyboard protocol (CSI ? u answered)
  bool trueColor = false;         // it keeps RGB colours (DECRQSS, or XTGETTCAP RGB/Tc)
  bool paletteSettable = false;   // its 16 colours can be set (OSC 4) and reset (OSC 104)
  bool doubleWidthLines = false;  // it draws DEC double-width lines (ESC # 6)
  std::string version;            // its XTVERSION reply ("XTerm(379)"), or ""
};

}  // namespace zz
