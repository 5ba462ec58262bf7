#include "hosts/web/ScreenHook.h"

#include "hosts/pc/ScreenText.h"

namespace zz {

std::string hookScreenText(const Screen& screen) {
  std::string text;
  for (const std::string& row : screenRows(screen)) {
    if (!text.empty()) text += '\n';
    text += row;
  }
  return text;
}

std::string hookScreenAttributes(const Screen& screen) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (row > 1) text += '\n';
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const CellAttribute attribute = screen.at(row, column).attribute;
      text += kHex[attribute.foreground & 15];
      text += static_cast<char>((attribute.blink ? 'a' : '0') + (attribute.background & 7));
    }
  }
  return text;
}

}  // namespace zz
