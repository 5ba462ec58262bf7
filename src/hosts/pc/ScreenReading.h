#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/Screen.h"
#include "hosts/pc/ShownScreen.h"

namespace zz {

// The screen for a screen reader, read from the screen as shown each time it settles (see
// Platform::screenSettled): its text, and what changed since it last settled, to announce.
//
// The screen is read in panels: rows whose vertical lines (box lines with an up or down stroke)
// stand in the same columns are read panel by panel, each whole from top to bottom before the
// one to its right; other rows, across. A panel's row is read as its pieces: the runs of cells
// between box lines and blocks, which only decorate. A piece reads as its text with its blanks
// run together; a row with none is not read.
// What is announced is each piece whose text changed, in reading order, a line each:
// - letters added after a piece's text (typed) are spelled alone, "U" or "U, S";
// - the capital word right after a ':' or a '=' is spelled, and a comma ends it where more
//   follows: "CONSONNES: B, S", "DEBUT = F, FIN = E";
// - a capital word after a piece ending in ':' is said after it, then spelled:
//   "NON, IL FALLAIT TROUVER: BUSE", "B, U, S, E";
// - a piece whose end was taken away (an erased letter) says what is left, spelled when it is
//   capital words.
// The characters are the cells' in either blink phase, so a blink changes nothing.
class ScreenReading {
 public:
  // Reads `shown` as it settles: false when its characters are those it last settled with,
  // and text() and announcement() are unchanged.
  bool settle(const ShownScreen& shown);

  // The screen as text in reading order, a line for each panel's row, its pieces apart by " – ".
  const std::string& text() const { return text_; }
  // What changed since the last settled screen, a line each; "" when nothing was to be said.
  const std::string& announcement() const { return announcement_; }

 private:
  using Characters = std::array<std::uint8_t, Screen::kRows * Screen::kColumns>;

  Characters settled_{};
  std::string text_;
  std::string announcement_;
};

}  // namespace zz
