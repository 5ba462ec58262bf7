// The recording of a whole scripted game on the headless host, checked against the tone rules:
// each tone's pitch from its zero crossings, its place to the sample, no gap inside a tune and
// silence around it. The game: category 6, the word BUSE missed (the tune of a miss), a name for
// the champions table, then 0 (the menu's sweep for 0, cut off by the end of the program).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "RecordedTones.h"
#include "SoundAnalysis.h"
#include "game/Program.h"
#include "hosts/headless/HeadlessHost.h"
#include "support/WavFile.h"

namespace zz {
namespace {

constexpr Nanos kSecond = 1'000'000'000;

struct Note {
  int frequencyHz;
  float ticks;
};

struct Recording {
  std::vector<HeadlessHost::ToneRecord> tones;
  std::vector<float> samples;
};

// Keys far apart on the virtual clock, so that each tune stands between silences.
const Recording& gameRecording() {
  static const Recording recording = [] {
    HeadlessHost host;
    host.typeWhenWaiting("6");
    host.typeAt(20 * kSecond, characterKey('2'));
    host.typeWhenWaiting("bues");  // Caps Lock is on: these come as B, U, E, S
    host.typeAt(60 * kSecond, characterKey('a'));
    host.typeWhenWaiting("\r");
    host.typeAt(120 * kSecond, characterKey('\r'));
    host.typeAt(180 * kSecond, characterKey('0'));
    EXPECT_EQ(runZiboZabo(host), 0);
    EXPECT_TRUE(host.scriptDone());
    std::ostringstream wav;
    recordTones(host.tones(), 0, host.now() + kSecond, wav);
    return Recording{host.tones(), readWav(wav.str()).samples};
  }();
  return recording;
}

std::int64_t sampleAt(Nanos nanos) {
  return nanos * 48000 / kSecond;
}

// `notes` heard from `startNanos` on, by the rules: d ticks last round(32 d) 32nds of a tick of
// 2048 PIT cycles, each tone starts where the one before ended, and the PIT sounds
// 1193180 / floor(1193180 / f) Hz; silence just before and right after.
void expectHeard(const std::vector<float>& samples, Nanos startNanos,
                 const std::vector<Note>& notes) {
  std::vector<std::int64_t> starts;
  std::int64_t units = 0;
  const auto sampleOfUnits = [&](std::int64_t u) {
    return sampleAt(startNanos +
                    static_cast<Nanos>(static_cast<__int128>(u) * 2048 * kSecond / 1193180));
  };
  for (const Note& note : notes) {
    starts.push_back(sampleOfUnits(units));
    units += static_cast<std::int64_t>(std::floor(note.ticks * 32 + 0.5));
  }
  const std::int64_t start = starts.front();
  const std::int64_t end = sampleOfUnits(units);
  ASSERT_LT(end + 24000, static_cast<std::int64_t>(samples.size()));
  const auto zero = [](float x) { return x == 0.0f; };
  EXPECT_TRUE(std::all_of(samples.begin() + start - 24000, samples.begin() + start, zero));
  EXPECT_NE(samples[start], 0.0f);
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const std::int64_t to = k + 1 < notes.size() ? starts[k + 1] : end;
    const double pitch = 1193180.0 / (1193180 / notes[k].frequencyHz);
    EXPECT_NEAR(testing::frequencyHz(samples, starts[k], to) / pitch, 1.0, 5e-4)
        << "tone " << k << " of " << notes[k].frequencyHz << " Hz";
  }
  // No gap: quantised to 16 bits a crossing may land on a zero sample, never on three.
  std::int64_t zeros = 0;
  for (std::int64_t s = start; s < end; ++s) {
    zeros = samples[s] == 0.0f ? zeros + 1 : 0;
    ASSERT_LT(zeros, 3) << "gap at sample " << s;
  }
  EXPECT_TRUE(std::any_of(samples.begin() + end - 100, samples.begin() + end,
                          [&](float x) { return !zero(x); }));
  EXPECT_TRUE(std::all_of(samples.begin() + end, samples.begin() + end + 24000, zero));
}

TEST(GameRecordingTest, TheTuneOfAMissedWordPlaysThreeTimesThenSilence) {
  const Recording& game = gameRecording();
  const auto first = std::find_if(game.tones.begin(), game.tones.end(), [](const auto& record) {
    return record.tone.frequencyHz == 300 && record.tone.lengthUnits == 160;
  });
  ASSERT_TRUE(first != game.tones.end());
  std::vector<Note> tune;
  for (int time = 0; time < 3; ++time) {
    for (const Note note : {Note{300, 5}, {250, 3}, {265, 5}, {300, 5}, {315, 3}, {300, 3}}) {
      tune.push_back(note);
    }
  }
  expectHeard(game.samples, first->tone.startNanos, tune);
}

TEST(GameRecordingTest, TheMenuSweepForZeroRisesTo1245HzAndTheEndCutsItsLastTone) {
  const Recording& game = gameRecording();
  ASSERT_GE(game.tones.size(), 241u);
  const HeadlessHost::ToneRecord& sweepStart = game.tones[game.tones.size() - 241];
  const HeadlessHost::ToneRecord& last = game.tones.back();
  ASSERT_EQ(sweepStart.tone.frequencyHz, 50);
  ASSERT_EQ(last.tone.frequencyHz, 1250);
  ASSERT_EQ(last.stoppedAt, last.tone.startNanos);  // the program ends as the last tone begins
  std::vector<Note> heard;
  for (int f = 50; f < 1250; f += 5) heard.push_back({f, 0.5f});
  expectHeard(game.samples, sweepStart.tone.startNanos, heard);
}

}  // namespace
}  // namespace zz
