/*
 * Joins the rows that screenRows and attributeRows make of a screen into one text, a newline
 * between rows and none after the last.
 */
#include "hosts/web/ScreenHook.h"

#include <vector>

#include "hosts/pc/ScreenText.h"

namespace zz {
namespace {

std::string lines(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) {
    if (!text.empty()) text += '\n';
    text += row;
  }
  return text;
}

}  // namespace

std::string hookScreenText(const Screen& screen) {
  return lines(screenRows(screen));
}

std::string hookScreenAttributes(const Screen& screen) {
  return lines(attributeRows(screen));
}

}  // namespace zz
