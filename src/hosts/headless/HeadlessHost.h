#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/Host.h"

namespace zz {

// A host without a display or a clock of its own, for tests and benchmarks: its virtual clock
// jumps to each deadline at once, keys come from a script, and every tone and presented
// screen is recorded.
class HeadlessHost : public Host {
 public:
  // Thrown when the program waits for a key and the script has none left: ends a scripted run.
  struct ScriptEnded {};

  struct ScriptedKey {
    enum class Kind { Key, Break } kind = Kind::Key;
    KeyStroke key{};
    Nanos at = -1;  // at this time on the virtual clock; -1: when the program next waits for a key
  };

  struct ToneRecord {
    Tone tone{};
    Nanos stoppedAt = kNever;  // set when the tone was cut short
  };

  // Script: keys delivered when the program next waits for a key, in order.
  void typeWhenWaiting(KeyStroke key);
  void typeWhenWaiting(std::string_view characters);  // one character key each
  void breakWhenWaiting();
  // Script: a key delivered at `at` on the virtual clock, even while a tone is waited for.
  void typeAt(Nanos at, KeyStroke key);
  void breakAt(Nanos at);
  bool scriptDone() const { return script_.empty(); }

  // Keep a copy of every presented screen (off by default: soaks present thousands).
  void setKeepScreens(bool keep) { keepScreens_ = keep; }

  const std::vector<ToneRecord>& tones() const { return tones_; }
  void clearTones() { tones_.clear(); }
  const std::vector<Screen>& presentedScreens() const { return screens_; }
  const Screen& lastPresented() const { return lastPresented_; }
  int presentCount() const { return presentCount_; }
  bool ended() const { return ended_; }
  ProgramEnd endedHow() const { return endedHow_; }
  const std::string& endMessage() const { return endMessage_; }
  int waitCount() const { return waitCount_; }

  Nanos now() override { return now_; }
  void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) override;
  void present(const Screen& screen) override;
  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;
  void programEnded(ProgramEnd how, std::string_view message) override;

 private:
  void deliver(const ScriptedKey& entry, KeyInput& input);

  Nanos now_ = 0;
  std::deque<ScriptedKey> script_;
  std::vector<ToneRecord> tones_;
  std::vector<Screen> screens_;
  Screen lastPresented_{};
  bool keepScreens_ = false;
  int presentCount_ = 0;
  int waitCount_ = 0;
  bool ended_ = false;
  ProgramEnd endedHow_ = ProgramEnd::Normal;
  std::string endMessage_;
};

// The screen's 25 rows as text and as colours, as the kit writes them (hosts/pc/ScreenText.h:
// screenRows, attributeRows).
std::vector<std::string> screenText(const Screen& screen);
std::vector<std::string> screenAttributes(const Screen& screen);
// Both grids as one text: 25 lines of text, then 25 lines of attributes.
std::string screenDump(const Screen& screen);

}  // namespace zz
