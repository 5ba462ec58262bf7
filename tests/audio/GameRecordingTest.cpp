// Recordings of the game's tunes as the console places them on the headless host, checked
// against the tone rules: each tone's pitch from its zero crossings, its place to the sample,
// no gap inside a tune and silence after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "SoundAnalysis.h"
#include "console/Console.h"
#include "hosts/audio/RecordedTones.h"
#include "hosts/headless/HeadlessHost.h"

namespace zz {
namespace {

constexpr Nanos kSecond = 1'000'000'000;
// The recording starts a quarter of a second before the tune.
constexpr Nanos kLeadIn = kSecond / 4;

struct Note {
  int frequencyHz;
  float ticks;
};

struct Expected {
  double pitchHz;
  std::int64_t startSample;
};

// By the rules: d ticks last round(32 d) 32nds of a tick of 2048 PIT cycles each, each tone
// starts where the one before ended, and the PIT sounds 1193180 / floor(1193180 / f) Hz.
std::vector<Expected> expectedTune(const std::vector<Note>& notes, std::int64_t* endSample) {
  std::vector<Expected> expected;
  std::int64_t units = 0;
  const auto sampleOfUnits = [](std::int64_t u) {
    const __int128 nanos = static_cast<__int128>(u) * 2048 * kSecond / 1193180 + kLeadIn;
    return static_cast<std::int64_t>(nanos * 48000 / kSecond);
  };
  for (const Note& note : notes) {
    expected.push_back({1193180.0 / (1193180 / note.frequencyHz), sampleOfUnits(units)});
    units += static_cast<std::int64_t>(std::floor(note.ticks * 32 + 0.5));
  }
  *endSample = sampleOfUnits(units);
  return expected;
}

std::vector<float> recordTune(const std::vector<Note>& notes) {
  HeadlessHost host;
  Console console(host);
  for (const Note& note : notes) console.playTone(note.frequencyHz, note.ticks);
  const Nanos end = host.tones().back().tone.endNanos;
  std::ostringstream wav;
  recordTones(host.tones(), -kLeadIn, end + kSecond / 2, wav);
  const testing::WavFile file = testing::readWav(wav.str());
  EXPECT_EQ(file.dataSize, file.samples.size() * 2);
  return file.samples;
}

void expectTuneHeard(const std::vector<Note>& notes) {
  std::int64_t end = 0;
  const std::vector<Expected> expected = expectedTune(notes, &end);
  const std::vector<float> samples = recordTune(notes);
  const auto size = static_cast<std::int64_t>(samples.size());
  ASSERT_EQ(size, end + 24000);  // half a second after the tune
  const auto zero = [](float x) { return x == 0.0f; };
  const std::int64_t start = expected.front().startSample;
  EXPECT_TRUE(std::all_of(samples.begin(), samples.begin() + start, zero));
  EXPECT_NE(samples[start], 0.0f);
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const std::int64_t to = k + 1 < expected.size() ? expected[k + 1].startSample : end;
    const double measured = testing::frequencyHz(samples, expected[k].startSample, to);
    EXPECT_NEAR(measured / expected[k].pitchHz, 1.0, 5e-4)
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
  EXPECT_TRUE(std::all_of(samples.begin() + end, samples.end(), zero));
}

TEST(GameRecordingTest, TheMenuSweepForZero) {
  std::vector<Note> sweep;
  for (int f = 50; f <= 1250; f += 5) sweep.push_back({f, 0.5f});
  ASSERT_EQ(sweep.size(), 241u);
  expectTuneHeard(sweep);
}

TEST(GameRecordingTest, TheTuneOfAMissedWord) {
  std::vector<Note> tune;
  for (int time = 0; time < 3; ++time) {
    for (const Note note : {Note{300, 5}, {250, 3}, {265, 5}, {300, 5}, {315, 3}, {300, 3}}) {
      tune.push_back(note);
    }
  }
  expectTuneHeard(tune);
}

}  // namespace
}  // namespace zz
