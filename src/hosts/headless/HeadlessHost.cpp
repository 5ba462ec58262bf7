/*
 * Scripted keys and breaks become events queued on the headless platform, which hands them out as
 * the inherited host loop waits. Waits and presented screens are counted on their way to that
 * loop, and tones go to a log.
 */
#include "hosts/headless/HeadlessHost.h"

#include <memory>
#include <utility>

#include "hosts/pc/ScreenText.h"

namespace zz {

HeadlessHost::HeadlessHost(Options options)
    : HeadlessHost(std::make_unique<HeadlessPlatform>(), options) {}

// The base owns the platform and platform_ only refers to it. The downcast holds because the
// parameter's type admits nothing but a HeadlessPlatform.
HeadlessHost::HeadlessHost(std::unique_ptr<HeadlessPlatform> platform, Options options)
    : PcHost(std::move(platform), options),
      platform_(static_cast<HeadlessPlatform&>(PcHost::platform())) {
  setToneOutput(&toneLog_);
}

void HeadlessHost::typeWhenWaiting(KeyStroke key) {
  platform_.script(PlatformEvent::typed(key), HeadlessPlatform::kWhenWaitingForKey);
}

void HeadlessHost::typeWhenWaiting(std::string_view characters) {
  // The cast keeps characters above 127 from turning negative where char is signed.
  for (char c : characters) typeWhenWaiting(characterKey(static_cast<std::uint8_t>(c)));
}

void HeadlessHost::breakWhenWaiting() {
  platform_.script(PlatformEvent::breakPressed(), HeadlessPlatform::kWhenWaitingForKey);
}

// Script order wins over time: a key for 50 queued behind one for 100 arrives with the clock still
// at 100.
void HeadlessHost::typeAt(Nanos at, KeyStroke key) {
  platform_.script(PlatformEvent::typed(key), at);
}

void HeadlessHost::breakAt(Nanos at) {
  platform_.script(PlatformEvent::breakPressed(), at);
}

void HeadlessHost::wait(Nanos deadline, bool wakeOnKey, KeyInput& input) {
  // Counted first, so a wait that ends in ScriptEnded counts too.
  ++waitCount_;
  // Which scripted keys may come: the loop's own waits do not say what the game waits for.
  platform_.gameWaits(deadline, wakeOnKey);
  // Must follow gameWaits(), or the platform would judge the script by the previous wait's
  // deadline and key setting.
  PcHost::wait(deadline, wakeOnKey, input);
}

void HeadlessHost::present(const Screen& screen) {
  ++presentCount_;
  if (keepScreens_) screens_.push_back(screen);
  PcHost::present(screen);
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
