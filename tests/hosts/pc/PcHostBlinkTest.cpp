#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hosts/pc/Blink.h"
#include "hosts/pc/PcHost.h"
#include "support/KeyRecorder.h"

namespace zz {
namespace {

// A display whose clock moves only when the host waits: to the wake it asked for.
struct FakeDisplay : Platform {
  Nanos now() override { return clockNanos; }
  void waitForEvents(Nanos wake, std::vector<PlatformEvent>& /*events*/) override {
    wakes.push_back(wake);
    clockNanos = wake;
  }
  void show(const ShownScreen& shown, bool /*blinkShown*/) override {
    blinkingCellShown.push_back(shown.at(1, 1).code == 'A');
  }
  bool drawsCursor() const override { return true; }
  void showStatus(const StatusNote& /*note*/, Nanos /*now*/) override {}
  void end(ProgramEnd /*how*/, std::string_view /*message*/, const Screen& /*last*/) override {}

  Nanos clockNanos = 0;
  std::vector<Nanos> wakes;
  std::vector<bool> blinkingCellShown;  // at every frame drawn
};

struct SteadyBlinkTest : testing::Test {
  SteadyBlinkTest() {
    auto owned = std::make_unique<FakeDisplay>();
    display = owned.get();
    host = std::make_unique<PcHost>(std::move(owned), PcHost::Options{.quitGesture = false});
    Screen screen;
    screen.put(1, 1, {'A', {.foreground = 14, .blink = true}});
    host->present(screen);
  }

  FakeDisplay* display = nullptr;
  std::unique_ptr<PcHost> host;
  KeyRecorder keys;
};

TEST_F(SteadyBlinkTest, TurnedOnTheCellsStayShownAndNoWaitWakesForThem) {
  // Into a hidden phase, then steady: drawn shown at once, and a long wait wakes only at its end.
  host->wait(kBlinkPhaseNanos + 1, false, keys);
  ASSERT_FALSE(display->blinkingCellShown.back());
  host->setSteadyBlink(true);
  EXPECT_TRUE(display->blinkingCellShown.back());
  display->wakes.clear();
  display->blinkingCellShown.clear();
  const Nanos end = display->clockNanos + 10 * kBlinkPhaseNanos;
  host->wait(end, false, keys);
  EXPECT_EQ(display->wakes, std::vector<Nanos>{end});
  EXPECT_EQ(display->blinkingCellShown, std::vector<bool>{true});
}

TEST_F(SteadyBlinkTest, TurnedOffTheCellsBlinkAgainOnThePhases) {
  host->setSteadyBlink(true);
  host->setSteadyBlink(false);
  display->wakes.clear();
  display->blinkingCellShown.clear();
  host->wait(4 * kBlinkPhaseNanos, false, keys);
  EXPECT_EQ(display->wakes, (std::vector<Nanos>{kBlinkPhaseNanos, 2 * kBlinkPhaseNanos,
                                                3 * kBlinkPhaseNanos, 4 * kBlinkPhaseNanos}));
  EXPECT_EQ(display->blinkingCellShown, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
}  // namespace zz
