#pragma once

#include "hosts/web/WebAudioOutput.h"
#include "hosts/web/WebHost.h"

namespace zz {

// Gives the page's script (web/page.js) the host and the sound, through the zz_* functions of
// the exports' table (PageExports.cpp): keys in, the hook's screen, word files, the audio
// node's blocks and the mute button.
void exposeToPage(WebHost& host, WebAudioOutput& sound);

}  // namespace zz
