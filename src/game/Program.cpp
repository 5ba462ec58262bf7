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
  Console console(host);
  try {
    for (;;) {
      lists.takeOffer();
      DataStream data(lists.current().block);
      Game game(console, data, lists.current().categories);
      if (game.runProgram([&lists] { return lists.offered(); })) return 0;
    }
  } catch (const FatalStop& stop) {
    console.endProgramOnFatalStop(stop.message());
    return 1;
  }
}

}  // namespace zz
