#include "game/Program.h"

#include "console/Console.h"
#include "console/FatalStop.h"
#include "data/BuiltInData.h"
#include "data/DataStream.h"
#include "game/Game.h"

namespace zz {

int runZiboZabo(Host& host) {
  Console console(host);
  DataStream data(builtInBlock());
  Game game(console, data);
  try {
    game.runProgram();
    return 0;
  } catch (const FatalStop& stop) {
    console.endProgramOnFatalStop(stop.message());
    return 1;
  }
}

}  // namespace zz
