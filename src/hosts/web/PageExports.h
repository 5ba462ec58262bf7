#pragma once

#include "hosts/web/WebAudioOutput.h"
#include "hosts/web/WebHost.h"

namespace zz {

// Gives the page's script (web/page.js) the host and the sound, through the zz_* functions it
// calls: keys in, the mute button, the audio node's blocks, and the hook's screen.
void exposeToPage(WebHost& host, WebAudioOutput& sound);

}  // namespace zz
