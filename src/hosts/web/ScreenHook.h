#pragma once

#include <string>

#include "console/Screen.h"

namespace zz {

// The screen as the page's hook gives it to tests and to the curious, one line a row, as the kit
// writes its rows (hosts/pc/ScreenText.h): as text (screenRows) and as colours (attributeRows).
std::string hookScreenText(const Screen& screen);
std::string hookScreenAttributes(const Screen& screen);

}  // namespace zz
