// The page's program: the game on the web host, its tones through the page's Web Audio.

#include "console/Printable.h"
#include "data/WordFile.h"
#include "game/Program.h"
#include "game/WordFileOffer.h"
#include "hosts/web/PageCalls.h"
#include "hosts/web/PageClock.h"
#include "hosts/web/PageExports.h"

int main() {
  // They outlive main: the page's hook still reads the last screen after the game has ended.
  static zz::WebHost host;
  static zz::WebAudioOutput sound(&zz::pageClockNanos);
  static zz::GameDataSlot lists(zz::builtInGameData());
  host.setToneOutput(&sound);
  host.setWordFileHandler([](std::span<const std::uint8_t> bytes, std::string_view name) {
    return zz::offerWordFile(lists, bytes, zz::printable(name));
  });
  zz::exposeToPage(host, sound);
  // A list in the page's address is offered here, so the run starts on it.
  zz::pageReady();
  return zz::runZiboZabo(host, lists);
}
