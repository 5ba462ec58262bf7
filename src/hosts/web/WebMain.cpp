// The page's program: the game on the web host, its tones through the page's Web Audio.

#include "game/Program.h"
#include "hosts/pc/SteadyClock.h"
#include "hosts/web/PageExports.h"

int main() {
  // They outlive main: the page's hook still reads the last screen after the game has ended.
  static zz::WebHost host;
  static zz::WebAudioOutput sound(&zz::steadyClockNanos);
  host.setToneOutput(&sound);
  zz::exposeToPage(host, sound);
  return zz::runZiboZabo(host);
}
