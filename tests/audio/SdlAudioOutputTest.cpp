// The real device path, on SDL's own drivers that need no sound card: "dummy" plays nothing,
// "disk" writes the samples it is given to a file, in real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "SoundAnalysis.h"
#include "hosts/audio/SdlAudioOutput.h"

namespace zz {
namespace {

Nanos steadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void sleepMillis(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Tone toneOf(int frequency, Nanos start, Nanos end) {
  return Tone{frequency, pitFrequencyHz(frequency), start, end, 0};
}

// The threads SDL runs for open devices in this process.
int sdlAudioThreads() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.starts_with("SDLAudio")) ++count;
  }
  return count;
}

// Waits, up to two seconds, for the output to let its device go.
bool released(const SdlAudioOutput& output) {
  for (int i = 0; i < 100 && output.holdingDevice(); ++i) sleepMillis(20);
  return !output.holdingDevice();
}

// What the disk driver wrote: its samples, and the span from the first sound to the last.
struct DiskRecording {
  std::vector<float> samples;
  std::ptrdiff_t from = 0;
  std::ptrdiff_t to = 0;
  bool heard = false;
};

DiskRecording readDiskRecording(const std::filesystem::path& file) {
  DiskRecording recording;
  std::ifstream in(file, std::ios::binary);
  for (float sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
    recording.samples.push_back(sample);
  }
  std::filesystem::remove(file);
  const auto& samples = recording.samples;
  const auto first = std::find_if(samples.begin(), samples.end(), [](float x) { return x != 0; });
  const auto last = std::find_if(samples.rbegin(), samples.rend(), [](float x) { return x != 0; });
  recording.heard = first != samples.end();
  recording.from = first - samples.begin();
  recording.to = last.base() - samples.begin();
  return recording;
}

TEST(SdlAudioOutputTest, FollowsTheHostClockASmallDelayBehind) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioOutput output(&steadyNanos);
  ASSERT_TRUE(output.playing()) << output.problem();
  const Nanos now = steadyNanos();
  output.toneStarted(toneOf(440, now, now + 200'000'000));
  // Sampled over 300 ms of tone and silence; the median stands clear of scheduling hiccups.
  std::vector<Nanos> delays;
  for (int i = 0; i < 30; ++i) {
    sleepMillis(10);
    delays.push_back(output.lastDelayNanos());
  }
  std::sort(delays.begin(), delays.end());
  EXPECT_GT(delays[15], 5'000'000);
  EXPECT_LT(delays[15], 30'000'000);
  EXPECT_TRUE(output.problem().empty());
}

// A tone of a second stopped after 100 ms, as a zero-length tone or Ctrl+Break does.
TEST(SdlAudioOutputTest, TheDeviceGetsTheToneWholeAtItsPitchUntilItIsStopped) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zz_audio_disk_" + std::to_string(getpid()));
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    SdlAudioOutput output(&steadyNanos);
    ASSERT_TRUE(output.playing()) << output.problem();
    const Nanos start = steadyNanos() + 50'000'000;
    output.toneStarted(toneOf(1000, start, start + 1'000'000'000));
    std::this_thread::sleep_until(
        std::chrono::steady_clock::time_point(std::chrono::nanoseconds(start + 100'000'000)));
    output.toneStopped(start + 100'000'000);
    sleepMillis(200);
  }
  const DiskRecording recording = readDiskRecording(file);
  ASSERT_TRUE(recording.heard);
  const auto& samples = recording.samples;
  const auto from = recording.from;
  const auto to = recording.to;
  // 100 ms, one unbroken sound, then silence; the disk driver's clock runs a few per cent fast,
  // which the stream follows by lengthening the tone a little.
  EXPECT_GE(to - from, 4800);
  EXPECT_LE(to - from, 5200);
  EXPECT_EQ(std::count(samples.begin() + from, samples.begin() + to, 0.0f), 0);
  EXPECT_NEAR(testing::frequencyHz(samples, from, to) / pitFrequencyHz(1000), 1.0, 1e-3);
}

// Let go 300 ms after the sound has played out here (2 s in the game).
TEST(SdlAudioOutputTest, LetsTheDeviceGoAfterASilenceAndTakesItAgainForTheNextTone) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioOutput output(&steadyNanos, 300'000'000);
  ASSERT_TRUE(output.playing()) << output.problem();
  Nanos now = steadyNanos();
  output.toneStarted(toneOf(440, now, now + 100'000'000));
  sleepMillis(200);
  EXPECT_TRUE(output.holdingDevice());
  EXPECT_EQ(sdlAudioThreads(), 1);
  ASSERT_TRUE(released(output));
  EXPECT_EQ(sdlAudioThreads(), 0);
  EXPECT_TRUE(output.playing());
  now = steadyNanos();
  output.toneStarted(toneOf(440, now, now + 100'000'000));
  EXPECT_TRUE(output.holdingDevice());
  sleepMillis(50);
  // The device takes blocks again, the usual delay behind the clock.
  EXPECT_GT(output.lastDelayNanos(), 5'000'000);
  EXPECT_LT(output.lastDelayNanos(), 30'000'000);
  EXPECT_EQ(sdlAudioThreads(), 1);
  EXPECT_TRUE(released(output));
  EXPECT_TRUE(output.problem().empty());
}

// The disk driver starts its file again when the device opens again: it holds what the device
// got for the tone that took it back.
TEST(SdlAudioOutputTest, TheFirstToneAfterTheDeviceWasLetGoIsHeardWholeAtItsPitch) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zz_audio_reopen_" + std::to_string(getpid()));
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    SdlAudioOutput output(&steadyNanos, 100'000'000);
    ASSERT_TRUE(output.playing()) << output.problem();
    ASSERT_TRUE(released(output));
    const Nanos start = steadyNanos();
    output.toneStarted(toneOf(1000, start, start + 100'000'000));
    sleepMillis(250);
  }
  const DiskRecording recording = readDiskRecording(file);
  ASSERT_TRUE(recording.heard);
  const auto& samples = recording.samples;
  const auto from = recording.from;
  const auto to = recording.to;
  EXPECT_GE(to - from, 4800);  // as above: the disk driver's clock runs fast
  EXPECT_LE(to - from, 5200);
  EXPECT_EQ(std::count(samples.begin() + from, samples.begin() + to, 0.0f), 0);
  EXPECT_LT(std::abs(samples[from]),
            0.05f * ToneSynthesizer::kLevel);  // it fades in from its start
  EXPECT_NEAR(testing::frequencyHz(samples, from, to) / pitFrequencyHz(1000), 1.0, 1e-3);
}

// The sound card went away meanwhile: here, SDL's driver is one that does not exist.
TEST(SdlAudioOutputTest, ADeviceThatCannotBeTakenAgainLeavesTheGameSilentWithOneLine) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioOutput output(&steadyNanos, 50'000'000);
  ASSERT_TRUE(released(output));
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const Nanos now = steadyNanos();
  output.toneStarted(toneOf(440, now, now + 100'000'000));
  EXPECT_FALSE(output.playing());
  EXPECT_FALSE(output.holdingDevice());
  EXPECT_NE(output.problem().find("no sound"), std::string::npos);
  const std::string problem = output.problem();
  output.toneStopped(now + 50'000'000);
  output.toneStarted(toneOf(440, now + 100'000'000, now + 200'000'000));
  EXPECT_EQ(output.problem(), problem);
}

TEST(SdlAudioOutputTest, WithoutADeviceTheGameGoesOnSilentAndSaysWhy) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudioOutput output(&steadyNanos);
  EXPECT_FALSE(output.playing());
  EXPECT_NE(output.problem().find("no sound"), std::string::npos);
  output.toneStarted(toneOf(440, 0, 1'000'000));
  output.toneStopped(500'000);
}

}  // namespace
}  // namespace zz
