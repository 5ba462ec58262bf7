/*
 * Plays a key script against a virtual clock that moves only inside wait(), and records what the
 * program outputs. The typing and break calls append to one queue, and wait() takes entries
 * strictly from its front, so an entry not yet due holds back those behind it. Tones, screens and
 * the program's end are just stored for the accessors.
 */
#include "hosts/headless/HeadlessHost.h"

#include <algorithm>

#include "hosts/pc/ScreenText.h"

namespace zz {

void HeadlessHost::typeWhenWaiting(KeyStroke key) {
  script_.push_back({ScriptedKey::Kind::Key, key, -1});
}

void HeadlessHost::typeWhenWaiting(std::string_view characters) {
  // The cast keeps codes above 127 from turning negative where char is signed.
  for (char c : characters) typeWhenWaiting(characterKey(static_cast<std::uint8_t>(c)));
}

void HeadlessHost::breakWhenWaiting() {
  script_.push_back({ScriptedKey::Kind::Break, {}, -1});
}

void HeadlessHost::typeAt(Nanos at, KeyStroke key) {
  script_.push_back({ScriptedKey::Kind::Key, key, at});
}

void HeadlessHost::breakAt(Nanos at) {
  script_.push_back({ScriptedKey::Kind::Break, {}, at});
}

void HeadlessHost::deliver(const ScriptedKey& entry, KeyInput& input) {
  if (entry.kind == ScriptedKey::Kind::Break) {
    input.breakPressed();
  } else {
    input.keyTyped(entry.key);
  }
}

void HeadlessHost::wait(Nanos deadline, bool wakeOnKey, KeyInput& input) {
  ++waitCount_;
  while (!script_.empty()) {
    // A copy, because the entry is popped before it is delivered.
    const ScriptedKey entry = script_.front();
    if (entry.at < 0) {
      // Typed when the program waits for a key: not while it waits for a tone.
      if (!wakeOnKey) break;
      script_.pop_front();
      deliver(entry, input);
      return;
    }
    if (entry.at > deadline) break;
    // The clock never goes back: an entry for 40 reached when it is already 70 is delivered at 70.
    now_ = std::max(now_, entry.at);
    script_.pop_front();
    deliver(entry, input);
    // With a deadline of 100 and no wake on keys, a key at 40 is delivered and the wait goes on to
    // 100, while a break at 40 ends it there.
    if (wakeOnKey || entry.kind == ScriptedKey::Kind::Break) return;
  }
  // Nothing could end this wait, so it throws instead of moving the clock to kNever.
  if (deadline == kNever) throw ScriptEnded{};
  now_ = std::max(now_, deadline);
}

void HeadlessHost::present(const Screen& screen) {
  ++presentCount_;
  lastPresented_ = screen;
  if (keepScreens_) screens_.push_back(screen);
}

void HeadlessHost::toneStarted(const Tone& tone) {
  tones_.push_back({tone, kNever});
}

void HeadlessHost::toneStopped(Nanos at) {
  // Only the latest tone can be cut, and the first stop counts: for an end of 200, stops at 150
  // and 180 leave 150. A stop at 200 or later leaves kNever.
  if (!tones_.empty() && tones_.back().stoppedAt == kNever && tones_.back().tone.endNanos > at) {
    tones_.back().stoppedAt = at;
  }
}

void HeadlessHost::programEnded(ProgramEnd how, std::string_view message) {
  ended_ = true;
  endedHow_ = how;
  endMessage_ = std::string(message);
}

std::vector<std::string> screenText(const Screen& screen) {
  return screenRows(screen);
}

std::vector<std::string> screenAttributes(const Screen& screen) {
  return attributeRows(screen);
}

std::string screenDump(const Screen& screen) {
  std::string out;
  for (const auto& line : screenText(screen)) out += line + '\n';
  for (const auto& line : screenAttributes(screen)) out += line + '\n';
  return out;
}

}  // namespace zz
