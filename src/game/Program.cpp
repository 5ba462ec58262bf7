#include "game/Program.h"

#include "console/Console.h"
#include "console/FatalStop.h"
#include "data/DataStream.h"
#include "game/Game.h"

namespace zz {

int runZiboZabo(Host& host) {
  GameDataSlot lists(builtInGameData());
  return runZiboZabo(host, lists);
}

int runZiboZabo(Host& host, GameDataSlot& lists) {
  for (;;) {
    lists.takeOffer();
    // A console of its own each day: no key typed ahead, no line entry's mode, no tone is left
    // over from the day the offer ended.
    Console console(host);
    try {
      DataStream data(lists.current().block);
      Game game(console, data, lists.current().categories);
      game.runProgram();
      return 0;
    } catch (const ListsOffered&) {
      host.toneStopped(host.now());
    } catch (const FatalStop& stop) {
      console.endProgramOnFatalStop(stop.message());
      return 1;
    }
  }
}

}  // namespace zz
