#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/headless/HeadlessPlatform.h"
#include "hosts/headless/ToneLog.h"
#include "hosts/pc/PcHost.h"

namespace zz {

// The kit's host loop, as the terminal, the window and the page run it, on the headless
// platform, for the tests and the benchmarks: the virtual clock jumps to each deadline at once,
// keys come from a script, and every tone and presented screen is recorded.
class HeadlessHost : public PcHost {
 public:
  using ScriptEnded = HeadlessPlatform::ScriptEnded;
  using ToneRecord = ToneLog::Record;

  explicit HeadlessHost(Options options = {});

  // Script: keys delivered when the program next waits for a key, in order.
  void typeWhenWaiting(KeyStroke key);
  void typeWhenWaiting(std::string_view characters);  // one character key each
  void breakWhenWaiting();
  // Script: a key delivered at `at` on the virtual clock, even while a tone is waited for.
  void typeAt(Nanos at, KeyStroke key);
  void breakAt(Nanos at);
  bool scriptDone() const { return platform_.scriptDone(); }
  // What the display reports at the loop's next wait, before the script: lists offered (the
  // wait throws ListsOffered), the window closed (HostClosed).
  void reportAtNextWait(PlatformEvent event) { platform_.reportAtNextWait(std::move(event)); }

  // Keep a copy of every presented screen (off by default: soaks present thousands).
  void setKeepScreens(bool keep) { keepScreens_ = keep; }

  const std::vector<ToneRecord>& tones() const { return toneLog_.tones(); }
  const std::vector<Screen>& presentedScreens() const { return screens_; }
  const Screen& lastPresented() const { return screen(); }
  int presentCount() const { return presentCount_; }
  bool ended() const { return platform_.ended(); }
  ProgramEnd endedHow() const { return platform_.endedHow(); }
  const std::string& endMessage() const { return platform_.endMessage(); }
  int waitCount() const { return waitCount_; }

  void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) override;
  void present(const Screen& screen) override;

 private:
  HeadlessHost(std::unique_ptr<HeadlessPlatform> platform, Options options);

  HeadlessPlatform& platform_;
  ToneLog toneLog_;
  std::vector<Screen> screens_;
  bool keepScreens_ = false;
  int presentCount_ = 0;
  int waitCount_ = 0;
};

// The screen's 25 rows as text and as colours, as the kit writes them (hosts/pc/ScreenText.h:
// screenRows, attributeRows).
std::vector<std::string> screenText(const Screen& screen);
std::vector<std::string> screenAttributes(const Screen& screen);
// Both grids as one text: 25 lines of text, then 25 lines of attributes.
std::string screenDump(const Screen& screen);

}  // namespace zz
