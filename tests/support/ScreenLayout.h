#pragma once

#include <string>

#include "console/Screen.h"

namespace zz {

// The screen as the golden files hold it (tests/game/golden/README.md): each row as its number
// and text, then the foreground of every cell under its character, then the background.
std::string screenLayout(const Screen& screen);

}  // namespace zz
