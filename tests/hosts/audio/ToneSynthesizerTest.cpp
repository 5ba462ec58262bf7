#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "SoundAnalysis.h"
#include "hosts/audio/ToneSynthesizer.h"

namespace zz {
namespace {

using testing::frequencyHz;
using testing::largestStep;
using testing::zeroCrossings;

constexpr float kLevel = ToneSynthesizer::kLevel;
constexpr int kFade = ToneSynthesizer::kFadeSamples;
constexpr Nanos kSecond = 1'000'000'000;

Tone toneOf(int frequency, Nanos start, Nanos end) {
  return Tone{frequency, pitFrequencyHz(frequency), start, end, 0};
}

std::vector<float> render(ToneSynthesizer& synth, std::int64_t from, std::int64_t count) {
  std::vector<float> out(static_cast<std::size_t>(count));
  synth.render(from, out);
  return out;
}

// The biggest sample-to-sample step of a steady band-limited square: its own edges. A break in
// the wave (a phase jump, a cut) shows as a larger one.
double edgeStep() {
  ToneSynthesizer synth;
  synth.toneStarted(toneOf(1250, 0, kSecond));
  const std::vector<float> out = render(synth, 0, 48000);
  return largestStep(out, 2 * kFade, 40000);
}

TEST(ToneSynthesizerTest, PlaysThePitPitchCentredOnZeroAtAFixedLevel) {
  for (const int frequency : {37, 50, 300, 1250, 4000}) {
    SCOPED_TRACE(frequency);
    ToneSynthesizer synth;
    synth.toneStarted(toneOf(frequency, 0, kSecond));
    const std::vector<float> out = render(synth, 0, 48000);
    EXPECT_NEAR(frequencyHz(out, kFade, 47000) / pitFrequencyHz(frequency), 1.0, 2e-5);
    // Whole cycles only, so that the mean measures the offset and nothing else.
    const std::vector<double> c = zeroCrossings(out, kFade, 47000);
    const auto from = static_cast<std::size_t>(std::ceil(c.front()));
    const auto to = static_cast<std::size_t>(std::ceil(c[c.size() - 1 - (c.size() - 1) % 2]));
    const double mean = std::accumulate(out.begin() + from, out.begin() + to, 0.0) / (to - from);
    EXPECT_NEAR(mean, 0.0, 0.002 * kLevel);
    const float peak = *std::max_element(out.begin(), out.end());
    EXPECT_GT(peak, kLevel);
    EXPECT_LT(peak, 1.2f * kLevel);
  }
}

TEST(ToneSynthesizerTest, NoPartialFoldsBackBelowTheNyquistFrequency) {
  for (const int frequency : {1250, 997}) {
    SCOPED_TRACE(frequency);
    ToneSynthesizer synth;
    synth.toneStarted(toneOf(frequency, 0, 2 * kSecond));
    const std::vector<float> out = render(synth, 0, 4096 + 32768);
    const std::vector<double> magnitude =
        testing::spectrum(std::span<const float>(out).subspan(4096));
    const double binHz = 48000.0 / 32768;
    const double pitch = pitFrequencyHz(frequency);
    const double peak = *std::max_element(magnitude.begin(), magnitude.end());
    double worst = 0.0;
    for (std::size_t bin = 1; bin < magnitude.size(); ++bin) {
      // Away from the odd harmonics, where a naive square's aliases would land.
      const double hz = bin * binHz;
      const double k = std::round((hz / pitch - 1) / 2) * 2 + 1;
      if (std::abs(hz - k * pitch) < 30 * binHz) continue;
      worst = std::max(worst, magnitude[bin]);
    }
    EXPECT_LT(20 * std::log10(worst / peak), -80.0);
  }
}

TEST(ToneSynthesizerTest, AToneFromSilenceFillsExactlyTheSamplesItsTimesMapTo) {
  ToneSynthesizer synth;
  const Nanos start = 123'456'789;
  const Nanos end = 400'000'001;
  synth.toneStarted(toneOf(440, start, end));
  const std::vector<float> out = render(synth, 0, 24000);
  const std::int64_t first = synth.clock().sampleAt(start);
  const std::int64_t last = synth.clock().sampleAt(end) - 1;
  ASSERT_EQ(first, 5925);
  ASSERT_EQ(last, 19199);
  const auto nonZero = [](float x) { return x != 0.0f; };
  EXPECT_EQ(std::find_if(out.begin(), out.end(), nonZero) - out.begin(), first);
  EXPECT_EQ(std::find_if(out.rbegin(), out.rend(), nonZero).base() - out.begin() - 1, last);
  // Faded in and out over a few milliseconds, steady in between.
  EXPECT_LT(std::abs(out[first]), 0.05f * kLevel);
  const float middlePeak = *std::max_element(out.begin() + first + kFade, out.end() - 4800);
  EXPECT_GT(middlePeak, kLevel);
  EXPECT_LE(largestStep(out, 0, 24000), edgeStep() * 1.01);
}

TEST(ToneSynthesizerTest, JoinedTonesGlideWithTheirPhaseAndWithoutAGapOrAFade) {
  Speaker speaker;
  ToneSynthesizer synth;
  std::vector<Tone> tones;
  for (int f = 50; f <= 1250; f += 40) {
    tones.push_back(speaker.start(f, 16, 0));
    synth.toneStarted(tones.back());
  }
  const std::int64_t end = synth.clock().sampleAt(tones.back().endNanos);
  const std::vector<float> out = render(synth, 0, end + 1000);
  EXPECT_LE(largestStep(out, 0, end + 1000), edgeStep() * 1.01);
  for (std::size_t i = 1; i < tones.size(); ++i) {
    SCOPED_TRACE(i);
    // The half-cycle that spans the boundary: the phase runs on at the old pitch up to the
    // boundary sample and at the new one from it, half a cycle in all.
    const double boundary = static_cast<double>(synth.clock().sampleAt(tones[i].startNanos));
    const std::vector<double> c = zeroCrossings(out, 0, end);
    const auto after = std::upper_bound(c.begin(), c.end(), boundary);
    ASSERT_TRUE(after != c.begin() && after != c.end());
    const double cycles = (boundary - after[-1]) * tones[i - 1].pitFrequencyHz / 48000 +
                          (*after - boundary) * tones[i].pitFrequencyHz / 48000;
    EXPECT_NEAR(cycles, 0.5, 0.01);
  }
  // No fade inside the run: every half-cycle reaches the full level.
  const std::vector<double> c = zeroCrossings(out, kFade, end - kFade);
  for (std::size_t i = 1; i < c.size(); ++i) {
    const auto from = static_cast<std::ptrdiff_t>(std::ceil(c[i - 1]));
    const auto to = static_cast<std::ptrdiff_t>(std::ceil(c[i]));
    float peak = 0.0f;
    for (auto s = from; s < to; ++s) peak = std::max(peak, std::abs(out[s]));
    ASSERT_GT(peak, 0.9f * kLevel) << "half-cycle at sample " << from;
  }
}

TEST(ToneSynthesizerTest, BlocksOfAnySizeMakeTheSameSound) {
  const auto script = [](ToneSynthesizer& synth) {
    Speaker speaker;
    for (int f = 300; f <= 900; f += 100) synth.toneStarted(speaker.start(f, 3, 10'000'000));
    synth.toneStarted(speaker.start(262, 64, 300'000'000));
    speaker.stop(340'000'000);
    synth.toneStopped(340'000'000);
    synth.toneStarted(speaker.start(392, 32, 340'000'000));
  };
  ToneSynthesizer whole;
  script(whole);
  const std::vector<float> expected = render(whole, 0, 24000);
  for (const int block : {1, 37, 256, 1000}) {
    SCOPED_TRACE(block);
    ToneSynthesizer blocks;
    script(blocks);
    std::vector<float> out;
    for (std::int64_t at = 0; at < 24000; at += block) {
      const std::vector<float> part = render(blocks, at, std::min<std::int64_t>(block, 24000 - at));
      out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_EQ(out, expected);
  }
}

TEST(ToneSynthesizerTest, AStopKnownInTimeEndsTheSoundOnItsSample) {
  ToneSynthesizer synth;
  synth.toneStarted(toneOf(300, 0, kSecond));
  synth.toneStopped(300'000'000);
  const std::vector<float> out = render(synth, 0, 24000);
  EXPECT_NE(out[14399], 0.0f);
  EXPECT_TRUE(std::all_of(out.begin() + 14400, out.end(), [](float x) { return x == 0.0f; }));
  EXPECT_LE(largestStep(out, 0, 24000), edgeStep() * 1.01);
}

// A stop that comes after its sample was made, or a jump to another place on the timeline,
// fades out from where the sound is, within half a fade, and never clicks.
TEST(ToneSynthesizerTest, ALateStopOrAJumpFadesOutAtOnce) {
  for (const bool jump : {false, true}) {
    SCOPED_TRACE(jump);
    ToneSynthesizer synth;
    synth.toneStarted(toneOf(300, 0, kSecond));
    std::vector<float> out = render(synth, 0, 10000);
    std::int64_t next = 10000;
    if (jump) {
      next = 30000;  // later in the same tone: fades out, then back in
    } else {
      synth.toneStopped(100'000'000);  // sample 4800, made already
    }
    const std::vector<float> rest = render(synth, next, 4000);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_LE(largestStep(out, 0, 14000), edgeStep() * 1.01);
    if (jump) {
      EXPECT_GT(*std::max_element(out.begin() + 10000 + kFade + kFade, out.end()), kLevel);
    } else {
      EXPECT_TRUE(std::all_of(out.begin() + 10000 + kFade / 2, out.end(),
                              [](float x) { return x == 0.0f; }));
    }
  }
}

}  // namespace
}  // namespace zz
