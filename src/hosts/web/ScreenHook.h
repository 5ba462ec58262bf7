#pragma once

#include <string>

#include "console/Screen.h"

namespace zz {

// The screen as the page's hook gives it to tests and to the curious, one line a row.
// The 25 rows as text, code page 437 shown as Unicode (UTF-8), a blank as a blank.
std::string hookScreenText(const Screen& screen);
// The colours, 40 cells of two characters a row: the foreground as a hex digit 0-F, then the
// background as a digit 0-7, or as a letter a-h (0-7) when the cell blinks: "30" is cyan on
// black, "3a" blinking cyan on black, "06" black on brown.
std::string hookScreenAttributes(const Screen& screen);

}  // namespace zz
