#pragma once

#include "game/GameDataSlot.h"
#include "hosts/web/WebHost.h"

namespace zz {

// The page's word links (#mots=), read and made here, where the lists are known: a link the
// page hands over goes to `host` as the word file it carries, and the page asks for the link
// of the lists `lists` plays next; the page's editor has its text read here, and those lists
// written back as a text to change. The exports are in PageLinks.cpp, listed with the others in
// src/hosts/web/PageExports.cpp.
void exposeLinksToPage(WebHost& host, const GameDataSlot& lists);

}  // namespace zz
