/*
 * Writes a screen as three lines a row: numbered text, foreground codes, background codes.
 */
#include "support/ScreenLayout.h"

#include <vector>

#include "hosts/headless/HeadlessHost.h"

namespace zz {

std::string screenLayout(const Screen& screen) {
  const std::vector<std::string> text = screenText(screen);
  const std::vector<std::string> attributes = screenAttributes(screen);
  std::string out;
  for (int row = 1; row <= Screen::kRows; ++row) {
    const std::string& codes = attributes[row - 1];
    std::string foreground = "fg ";
    std::string background = "bg ";
    // Two codes a cell, foreground first: "70E1" splits into "7E" and "01".
    for (std::size_t cell = 0; cell < codes.size(); cell += 2) {
      foreground += codes[cell];
      background += codes[cell + 1];
    }
    // Rows below 10 are padded so the text starts in the fourth column, as the codes do after "fg
    // ".
    out += (row < 10 ? " " : "") + std::to_string(row) + ' ' + text[row - 1] + '\n';
    out += foreground + '\n' + background + '\n';
  }
  return out;
}

}  // namespace zz
