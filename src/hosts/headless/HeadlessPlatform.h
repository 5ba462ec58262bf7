#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/pc/Platform.h"

namespace zz {

// A display with no screen and no clock of its own, for the tests and the benchmarks, under the
// kit's host loop as every real display is: its virtual clock jumps at once to each time the
// loop wakes by, what the player does comes from a script, and the program's end is noted.
class HeadlessPlatform final : public Platform {
 public:
  // Thrown when the game waits for a key and nothing scripted can come: ends a scripted run.
  struct ScriptEnded {};

  // Time for an event that comes when the game next waits for a key, whenever that is.
  static constexpr Nanos kWhenWaitingForKey = -1;

  // Script, in order: `event` at `at` on the virtual clock (even while the game waits for a
  // tone), or at kWhenWaitingForKey. An event waits for those scripted before it.
  void script(PlatformEvent event, Nanos at) { script_.push_back({std::move(event), at}); }
  bool scriptDone() const { return script_.empty(); }
  // What the display itself reports when the loop next waits, before anything scripted: the
  // window closed, lists offered.
  void reportAtNextWait(PlatformEvent event) { reported_.push_back(std::move(event)); }

  // The game's wait that the loop's next waits serve: whether it takes a key, and its deadline.
  void gameWaits(Nanos deadline, bool wakeOnKey) {
    gameDeadline_ = deadline;
    gameTakesKey_ = wakeOnKey;
  }

  bool ended() const { return ended_; }
  ProgramEnd endedHow() const { return endedHow_; }
  const std::string& endMessage() const { return endMessage_; }

  Nanos now() override { return now_; }
  void waitForEvents(Nanos wake, std::vector<PlatformEvent>& events) override;
  void show(const ShownScreen& /*shown*/, bool /*blinkShown*/) override {}
  // As a picture does: the cursor blinks in the kit's phases, which the loop wakes for.
  bool drawsCursor() const override { return true; }
  void showStatus(const StatusNote& /*note*/, Nanos /*now*/) override {}
  void end(ProgramEnd how, std::string_view message, const Screen& last) override;

 private:
  struct Scripted {
    PlatformEvent event;
    Nanos at = kWhenWaitingForKey;
  };

  Nanos now_ = 0;
  std::deque<Scripted> script_;
  std::vector<PlatformEvent> reported_;
  Nanos gameDeadline_ = kNever;
  bool gameTakesKey_ = false;
  bool ended_ = false;
  ProgramEnd endedHow_ = ProgramEnd::Normal;
  std::string endMessage_;
};

}  // namespace zz
