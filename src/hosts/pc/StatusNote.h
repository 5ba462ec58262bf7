#pragma once

#include <string_view>

#include "hosts/pc/ToneOutput.h"

namespace zz {

// What the player should be told beside the screen, where the display has room for it: the
// status line under a terminal's screen, a window's title.
struct StatusNote {
  bool quitHint = false;     // how to leave, for a second after a first Ctrl+C
  bool soundOutput = false;  // whether the run has a tone output at all
  SoundState sound = SoundState::Muted;

  friend bool operator==(const StatusNote&, const StatusNote&) = default;
};

// The note's words, in code page 437 as the PC writes them; every display says them alike.
inline constexpr std::string_view kQuitHintWords = "Ctrl+C encore une fois pour quitter";

// The sound's state: "?", "oui", "coupé", "pas de carte son".
constexpr std::string_view soundWords(SoundState sound) {
  switch (sound) {
    case SoundState::Unknown:
      return "?";
    case SoundState::On:
      return "oui";
    case SoundState::Muted:
      return "coup\x82";
    case SoundState::NoDevice:
      break;
  }
  return "pas de carte son";
}

}  // namespace zz
