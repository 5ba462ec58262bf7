#include "hosts/headless/HeadlessPlatform.h"

#include <algorithm>
#include <iterator>

namespace zz {

void HeadlessPlatform::waitForEvents(Nanos wake, std::vector<PlatformEvent>& events) {
  if (!reported_.empty()) {
    events.insert(events.end(), std::make_move_iterator(reported_.begin()),
                  std::make_move_iterator(reported_.end()));
    reported_.clear();
    return;
  }
  // One event a wait, as a player types: the loop hands it on before the next comes.
  if (!script_.empty()) {
    const Scripted& next = script_.front();
    const bool due = next.at == kWhenWaitingForKey ? gameTakesKey_ : next.at <= wake;
    if (due) {
      if (next.at != kWhenWaitingForKey) now_ = std::max(now_, next.at);
      events.push_back(next.event);
      script_.pop_front();
      return;
    }
  }
  // Nothing scripted comes before the wake. A game that waits with no time set for what can no
  // longer come would wait for ever, through blink phases: the script is over.
  const bool nothingComes =
      script_.empty() || (script_.front().at == kWhenWaitingForKey && !gameTakesKey_);
  if (gameDeadline_ == kNever && nothingComes) throw ScriptEnded{};
  now_ = std::max(now_, wake);
}

void HeadlessPlatform::end(ProgramEnd how, std::string_view message, const Screen& /*last*/) {
  ended_ = true;
  endedHow_ = how;
  endMessage_ = std::string(message);
}

}  // namespace zz
