#include <gtest/gtest.h>

#include <vector>

#include "hosts/pc/HostChores.h"

namespace zz {
namespace {

// A tone output that asks to be woken at a set time and notes when it was.
struct WakefulOutput : ToneOutput {
  void toneStarted(const Tone&) override { ++tones; }
  void toneStopped(Nanos) override {}
  Nanos nextWakeNanos() const override { return wakeAt; }
  void wake(Nanos now) override { wokenAt.push_back(now); }

  Nanos wakeAt = kNever;
  int tones = 0;
  std::vector<Nanos> wokenAt;
};

constexpr KeyStroke kCtrlC = characterKey(3);

TEST(HostChoresTest, AWaitWakesByTheFirstChoreAndRunsOnlyWhatIsDue) {
  HostChores chores;
  EXPECT_EQ(chores.wakeBy(500, 0), 500);  // no output: the deadline alone
  EXPECT_EQ(chores.soundState(), SoundState::Muted);
  WakefulOutput output;
  output.wakeAt = 300;
  chores.setToneOutput(&output);
  EXPECT_EQ(chores.wakeBy(500, 0), 300);
  EXPECT_EQ(chores.wakeBy(200, 0), 200);
  chores.runDue(299);
  EXPECT_TRUE(output.wokenAt.empty());
  chores.runDue(300);
  EXPECT_EQ(output.wokenAt, (std::vector<Nanos>{300}));
  chores.toneStarted(Tone{});
  EXPECT_EQ(output.tones, 1);
}

TEST(HostChoresTest, TheQuitHintLastsTheSecondInWhichASecondCtrlCEndsTheRun) {
  HostChores chores;
  EXPECT_FALSE(chores.endsRun(kCtrlC, 1'000));
  EXPECT_TRUE(chores.quitHintShown(1'000));
  // The wait wakes when the hint is to go, whatever else it waits for.
  EXPECT_EQ(chores.wakeBy(kNever, 1'000), 1'000 + QuitGesture::kWithinNanos);
  EXPECT_FALSE(chores.quitHintShown(1'000 + QuitGesture::kWithinNanos));
  EXPECT_EQ(chores.wakeBy(kNever, 1'000 + QuitGesture::kWithinNanos), kNever);
  EXPECT_FALSE(chores.endsRun(kCtrlC, 5'000'000'000));
  EXPECT_TRUE(chores.endsRun(kCtrlC, 5'500'000'000));
}

}  // namespace
}  // namespace zz
