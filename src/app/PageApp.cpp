#include "app/PageApp.h"

#include "app/PageLinks.h"
#include "app/WordInbox.h"
#include "console/Printable.h"
#include "data/WordFile.h"
#include "game/Program.h"
#include "hosts/web/PageCalls.h"
#include "hosts/web/PageClock.h"
#include "hosts/web/PageExports.h"

namespace zz {

int runPageApp() {
  // They outlive the run: the page's hook still reads the last screen after the game has ended.
  static WebHost host;
  static WebAudioOutput sound(&pageClockNanos);
  static GameDataSlot lists(builtInGameData());
  host.setToneOutput(&sound);
  host.setWordFileHandler([](std::span<const std::uint8_t> bytes, std::string_view name) {
    WordFileAnswer answer = answerWordFile(lists, bytes, printable(name));
    return PagePlatform::WordFileLines{std::move(answer.refusal), std::move(answer.notes)};
  });
  exposeToPage(host, sound);
  exposeLinksToPage(host, lists);
  // A list in the page's address is offered here, so the run starts on it.
  pageReady();
  return runZiboZabo(host, lists);
}

}  // namespace zz
