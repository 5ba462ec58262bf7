// Letters as terminals send them, through the key decoder into a game: whatever the player's
// own Caps Lock, the answer entry gets the capitals it looks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/Console.h"
#include "data/BuiltInData.h"
#include "data/DataStream.h"
#include "game/Game.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/terminal/KeyDecoder.h"

namespace zz {
namespace {

// The game's state after the terminal sent `bytes` and the script ran out.
GameState playTyped(const std::string& bytes) {
  HeadlessHost host;
  KeyDecoder decoder;
  std::vector<KeyEvent> events;
  decoder.feed(bytes, events);
  decoder.flush(events);
  for (const KeyEvent& event : events) {
    EXPECT_EQ(event.kind, KeyEvent::Kind::Key);
    host.typeWhenWaiting(event.key);
  }
  Console console(host);
  DataStream stream(builtInBlock());
  Game game(console, stream);
  EXPECT_THROW(game.runProgram(), HeadlessHost::ScriptEnded);
  return game.state();
}

// "les rapaces" (6) at level 2, whose first word is BUSE.
TEST(TypedLettersTest, BuseIsFoundWhateverThePlayersCapsLock) {
  const std::vector<std::pair<const char*, std::string>> table = {
      {"plain, Caps Lock off", "62buse"},
      {"plain, Caps Lock on", "62BUSE"},
      {"plain, Shift held", "62BuSe"},
      {"protocol, Caps Lock off", "62\x1b[98u\x1b[117u\x1b[115u\x1b[101u"},
      // The lock state comes beside the keys and changes nothing: the game's own Caps Lock
      // governs.
      {"protocol, Caps Lock on", "62\x1b[98;65u\x1b[117;65u\x1b[115;65u\x1b[101;65u"},
      {"protocol, keypad digits", "\x1b[57405u\x1b[57401u\x1b[98u\x1b[117u\x1b[115u\x1b[101u"},
  };
  for (const auto& [name, bytes] : table) {
    SCOPED_TRACE(name);
    const GameState state = playTyped(bytes);
    EXPECT_EQ(state.wordsFound, 1);
    EXPECT_EQ(state.word, "HIBOU");
  }
}

}  // namespace
}  // namespace zz
