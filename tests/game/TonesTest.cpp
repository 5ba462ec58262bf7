// The tones of each series and the pauses they make on the virtual clock; keys typed while
// they play.
#include <vector>

#include "GameFixture.h"

namespace zz {
namespace {

struct Step {
  int frequencyHz;
  int lengthUnits;  // 1/32 ticks
};

class TonesTest : public GameTest {
 protected:
  // The tones that started between the program's key waits `first` and `first` + 1.
  std::vector<Tone> tonesAfterKey(int first) const {
    const std::size_t from = host.keyWaits.at(first).tonesBefore;
    const std::size_t to = host.keyWaits.at(first + 1).tonesBefore;
    std::vector<Tone> series;
    for (std::size_t i = from; i < to; ++i) series.push_back(host.tones()[i].tone);
    return series;
  }

  // Checks the series' steps, that each tone starts as the one before it ends, and that the
  // program asked for the next key when the last tone started: the pause is the series'
  // length but its last tone.
  void expectSeries(int keyWait, const std::vector<Step>& steps) const {
    const std::vector<Tone> series = tonesAfterKey(keyWait);
    ASSERT_EQ(series.size(), steps.size());
    std::int64_t unitsBeforeLast = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(series[i].frequencyHz, steps[i].frequencyHz);
      EXPECT_EQ(series[i].lengthUnits, steps[i].lengthUnits);
      if (i > 0) {
        EXPECT_EQ(series[i].startNanos, series[i - 1].endNanos);
      }
      if (i + 1 < steps.size()) unitsBeforeLast += steps[i].lengthUnits;
    }
    EXPECT_EQ(host.keyWaits.at(keyWait + 1).at, series.back().startNanos);
    EXPECT_NEAR(static_cast<double>(series.back().startNanos - series.front().startNanos),
                static_cast<double>(unitsToNanos(unitsBeforeLast)), 1000.0);
  }
};

// After menu digit c the sweep runs from 40 x c + 50 Hz up to 1250 Hz in steps of 5 Hz, each
// tone half a tick: 16/32 x 65536 PIT cycles at 1193180 Hz, 27.46 ms. The program goes on (to
// its next key wait, or to its end after 0) as the last tone starts.
TEST_F(TonesTest, MenuSweepRisesTo1250HertzFromTheDigitsStep) {
  struct Case {
    char digit;
    int firstHz;
    std::size_t tones;
    double lengthMs;
  };
  for (const Case& c : {Case{'0', 50, 241, 6618.52},
                        {'1', 90, 233, 6398.82},
                        {'6', 290, 193, 5300.31},
                        {'9', 410, 169, 4641.20}}) {
    SCOPED_TRACE(c.digit);
    RecordingHost fresh;
    fresh.typeWhenWaiting(characterKey(static_cast<std::uint8_t>(c.digit)));
    Console freshConsole(fresh);
    DataStream freshData(builtInBlock());
    Game freshGame(freshConsole, freshData);
    try {
      freshGame.runProgram();
    } catch (const HeadlessHost::ScriptEnded&) {
    }
    const std::vector<HeadlessHost::ToneRecord>& tones = fresh.tones();
    ASSERT_EQ(tones.size(), c.tones);
    EXPECT_EQ(tones.front().tone.frequencyHz, c.firstHz);
    EXPECT_EQ(tones.back().tone.frequencyHz, 1250);
    for (std::size_t i = 0; i < tones.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(tones[i].tone.lengthUnits, 16);
      if (i > 0) {
        EXPECT_EQ(tones[i].tone.frequencyHz, tones[i - 1].tone.frequencyHz + 5);
        EXPECT_EQ(tones[i].tone.startNanos, tones[i - 1].tone.endNanos);
      }
    }
    EXPECT_NEAR(static_cast<double>(tones.back().tone.endNanos - tones.front().tone.startNanos),
                c.lengthMs * 1e6, 0.01e6);
    EXPECT_EQ(fresh.now(), tones.back().tone.startNanos);
  }
}

TEST_F(TonesTest, DigitZeroSweepsThenEndsTheProgramCuttingTheLastTone) {
  type("0");
  game.runProgram();
  ASSERT_EQ(host.tones().size(), 241u);
  EXPECT_EQ(host.tones().front().tone.frequencyHz, 50);
  EXPECT_EQ(host.tones().back().tone.frequencyHz, 1250);
  EXPECT_EQ(host.tones().back().stoppedAt, host.tones().back().tone.startNanos);
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(host.endedHow(), ProgramEnd::Normal);
}

TEST_F(TonesTest, FoundWordPlaysFiveSweepsThenTheNextTurn) {
  type("62bus");
  const int lastLetter = mark();
  type("e");
  play();
  std::vector<Step> steps;
  for (int sweep = 1; sweep <= 5; ++sweep) {
    for (int f = 50; f <= 100 * sweep; f += 10) steps.push_back({f, 16});
  }
  ASSERT_EQ(steps.size(), 130u);
  expectSeries(lastLetter, steps);
  // The sweep follows the menu's last tone, still sounding when the word was typed.
  EXPECT_EQ(host.tones()[host.keyWaits[lastLetter].tonesBefore].tone.startNanos,
            host.tones()[host.keyWaits[lastLetter].tonesBefore - 1].tone.endNanos);
}

TEST_F(TonesTest, MissedWordPlaysTheTuneThreeTimes) {
  type("62bue");
  const int lastLetter = mark();
  type("s");
  play();
  std::vector<Step> steps;
  for (int pass = 0; pass < 3; ++pass) {
    for (const Step step :
         {Step{300, 160}, {250, 96}, {265, 160}, {300, 160}, {315, 96}, {300, 96}}) {
      steps.push_back(step);
    }
  }
  expectSeries(lastLetter, steps);
}

TEST_F(TonesTest, FanfareThenTheChampionsTitleIn403FallingSteps) {
  type("61");
  press(kF2);
  type("lea");
  const int nameDone = mark();
  press(kEnter);
  play();
  std::vector<Step> steps;
  for (int pass = 0; pass < 3; ++pass) {
    for (const Step step : {Step{392, 64}, {523, 64}, {392, 64}, {587, 64}}) {
      steps.push_back(step);
    }
  }
  steps.push_back({523, 128});
  const std::string title = "CHAMPIONS DE LA JOURNEE";
  for (int i = 1; i <= 23; ++i) {
    if (title[i - 1] == ' ') continue;
    for (int j = 40; j >= i + 9; --j) steps.push_back({10 * j, 3});
  }
  ASSERT_EQ(steps.size(), 13u + 403u);
  expectSeries(nameDone, steps);
}

TEST_F(TonesTest, NoFanfareWithoutQualification) {
  type("62buse1");
  press(kF2);
  type("lea");
  press(kEnter);
  press(kEnter);
  type("61");
  const int giveUp = mark();
  press(kF2);
  play();
  // The tune, then straight to the title.
  const std::vector<Tone> series = tonesAfterKey(giveUp);
  ASSERT_EQ(series.size(), 18u + 403u);
  EXPECT_EQ(series[18].frequencyHz, 400);
}

// Keys typed while tones play wait in the keyboard for the next poll.
TEST_F(TonesTest, KeysTypedDuringTheSweepsAreTakenAfterwards) {
  const Nanos menuSweepEnd = unitsToNanos(193 * 16);
  type("6");
  host.typeAt(1'000'000'000, characterKey('2'));  // during the menu sweep
  type("buse");
  host.typeAt(menuSweepEnd + 1'000'000'000, characterKey('3'));  // during the success sweep
  play();

  // Neither level prompt waited: after the menu digit, the program next waited for the first
  // letter; after BUSE, for HIBOU's first letter.
  ASSERT_EQ(host.keyWaits.size(), 6u);
  EXPECT_NE(
      screenDump(host.keyWaitScreens[1]).find("TAPEZ VOTRE SOLUTION  \xE2\x94\x82  (1 A 3) 2"),
      std::string::npos);
  EXPECT_EQ(cells(12, 29, 37), "(1 A 3) 3");
  EXPECT_EQ(cells(10, 4, 23), "DEBUT = H    FIN = U");
  EXPECT_EQ(game.state().score, 3);
  EXPECT_EQ(game.state().word, "HIBOU");
  for (const auto& record : host.tones()) EXPECT_EQ(record.stoppedAt, kNever);
}

TEST_F(TonesTest, EnterTypedDuringTheTitleLeavesOnceTheTableIsComplete) {
  type("61");
  press(kF2);
  type("lea");
  press(kEnter);
  // The menu sweep, the tune and the fanfare take 6288/32 ticks; the title 1209/32 more.
  host.typeAt(unitsToNanos(6288 + 600), kEnter);
  play();
  // No wait at the champions screen: the next one is the menu's.
  EXPECT_EQ(host.keyWaits.size(), 8u);
  EXPECT_EQ(dump(), golden("menu.txt"));
  EXPECT_GT(host.keyWaits.back().at, unitsToNanos(6288 + 600));
}

}  // namespace
}  // namespace zz
