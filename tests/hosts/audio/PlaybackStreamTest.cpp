#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SoundAnalysis.h"
#include "hosts/audio/PlaybackStream.h"

namespace zz {
namespace {

constexpr Nanos kLag = 15'000'000;
constexpr Nanos kMilli = 1'000'000;
constexpr Nanos kSecond = 1'000'000'000;
constexpr int kBlock = 256;
constexpr Nanos kOneSample = kSecond / 48000 + 1;

// Asks a stream for blocks the way a device does, at the times its own clock gives, and keeps
// what it hears and how far behind the host clock each block was.
struct Device {
  PlaybackStream stream{kLag};
  std::vector<float> heard;
  std::vector<Nanos> delays;

  // Blocks from `from` to `to` on the host clock, the device's clock running `rate` times as
  // fast as the host's.
  void run(Nanos from, Nanos to, double rate) {
    const double period = static_cast<double>(kBlock) * kSecond / 48000 / rate;
    for (double t = static_cast<double>(from); t < static_cast<double>(to); t += period) {
      std::vector<float> block(kBlock);
      stream.fill(static_cast<Nanos>(t), block);
      heard.insert(heard.end(), block.begin(), block.end());
      delays.push_back(stream.lastDelayNanos());
    }
  }
};

Tone toneOf(int frequency, Nanos start, Nanos end) {
  return Tone{frequency, pitFrequencyHz(frequency), start, end, 0};
}

// The runs of sound in a stream, as [first, last] sample pairs.
std::vector<std::pair<std::size_t, std::size_t>> soundRuns(const std::vector<float>& samples) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0.0f) continue;
    if (runs.empty() || runs.back().second + 1 < i) runs.emplace_back(i, i);
    runs.back().second = i;
  }
  return runs;
}

TEST(PlaybackStreamTest, ADeviceInStepWithTheHostClockHearsItAConstantDelayBehind) {
  Device device;
  device.run(3 * kSecond, 13 * kSecond, 1.0);
  for (const Nanos delay : device.delays) {
    ASSERT_GE(delay, kLag - kOneSample);
    ASSERT_LE(delay, kLag + kOneSample);
  }
}

// The device's crystal runs 0.1 % fast or slow: over two minutes the count of samples it takes
// parts from the host clock by 120 ms. The stream closes the gap where it cannot be heard, so
// the delay stays within a few milliseconds, and every tone comes out whole and unbroken, at
// most a few milliseconds longer or shorter.
TEST(PlaybackStreamTest, ADriftingDeviceIsSteeredBackUnheard) {
  for (const double rate : {1.001, 0.999}) {
    SCOPED_TRACE(rate);
    Device device;
    int tones = 0;
    for (Nanos t = kSecond; t < 120 * kSecond; t += 2 * kSecond, ++tones) {
      device.stream.synthesizer().toneStarted(toneOf(440, t, t + kSecond / 2));
    }
    device.run(0, 121 * kSecond, rate);
    for (const Nanos delay : device.delays) {
      ASSERT_GT(delay, kLag - 3 * kMilli);
      ASSERT_LT(delay, kLag + 3 * kMilli);
    }
    const auto runs = soundRuns(device.heard);
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(tones));
    for (const auto& [first, last] : runs) {
      ASSERT_NEAR(static_cast<double>(last - first + 1), 24000.0,
                  2.0 * PlaybackStream::kDriftSamples)
          << first;
    }
    EXPECT_LE(testing::largestStep(device.heard, 0, std::ssize(device.heard)),
              1.01 * testing::largestStep(device.heard, runs[0].first, runs[0].first + 20000));
  }
}

TEST(PlaybackStreamTest, AfterAnUnderrunTheSoundCatchesUpWithAFadeInsteadOfAClick) {
  Device device;
  device.stream.synthesizer().toneStarted(toneOf(300, 200 * kMilli, kSecond));
  device.run(0, 500 * kMilli, 1.0);
  const double steadyStep = testing::largestStep(device.heard, 12000, 20000);
  const std::size_t stalledAt = device.heard.size();
  device.run(600 * kMilli, 700 * kMilli, 1.0);  // the device missed 100 ms
  EXPECT_GE(device.delays.back(), kLag - kOneSample);
  EXPECT_LE(device.delays.back(), kLag + kOneSample);
  EXPECT_LE(testing::largestStep(device.heard, stalledAt - 1000, stalledAt + 1000),
            steadyStep * 1.01);
  // The tone goes on after the jump.
  const float after = *std::max_element(device.heard.begin() + stalledAt + 500, device.heard.end());
  EXPECT_GT(after, ToneSynthesizer::kLevel);
}

// A device opened for a tone at 1 s asks for its first block 5 ms or 80 ms later: within the
// lag, the stream starts as usual; beyond it (longer than an underrun would be), the tone is
// still heard from its first sample, whole, and the extra delay goes in the silence after it.
TEST(PlaybackStreamTest, ADeviceOpenedForAToneHearsItFromItsStartHoweverLateItAsks) {
  struct Case {
    Nanos firstBlockAfterToneNanos;
    std::size_t toneStartSample;
    Nanos firstDelayNanos;
  };
  for (const Case& c : {Case{5 * kMilli, 480, kLag}, Case{80 * kMilli, 0, 80 * kMilli}}) {
    SCOPED_TRACE(c.firstBlockAfterToneNanos);
    Device device;
    device.stream = PlaybackStream(kLag, kSecond);
    device.stream.synthesizer().toneStarted(toneOf(440, kSecond, kSecond + 200 * kMilli));
    device.run(kSecond + c.firstBlockAfterToneNanos, 2 * kSecond, 1.0);
    const auto runs = soundRuns(device.heard);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, c.toneStartSample);
    EXPECT_EQ(runs[0].second - runs[0].first + 1, 9600u);
    EXPECT_NEAR(device.delays.front(), c.firstDelayNanos, kOneSample);
    EXPECT_NEAR(device.delays.back(), kLag, kOneSample);
    EXPECT_LE(testing::largestStep(device.heard, 0, std::ssize(device.heard)),
              1.01 * testing::largestStep(device.heard, runs[0].first + 2000, runs[0].second));
  }
}

}  // namespace
}  // namespace zz
