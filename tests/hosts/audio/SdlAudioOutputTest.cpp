// The real device path, on SDL's own drivers that need no sound card: "dummy" plays nothing,
// "disk" writes the samples it is given to a file. The output under test runs on a clock made
// of the samples its device has taken, so its stream sees neither an underrun nor a drift
// however the threads are scheduled, and the sound is judged to the sample; the device waits
// at its first block until the test has announced what it will play. Waits are for the device
// to have taken enough samples, with only a generous give-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LoadedLibraries.h"
#include "SoundAnalysis.h"
#include "hosts/audio/SdlAudioOutput.h"
#include "support/Eventually.h"

namespace zz {
namespace {

constexpr Nanos kMillis = 1'000'000;
constexpr Nanos kClockStartNanos = 1'000'000 * kMillis;

Tone toneOf(int frequency, Nanos start, Nanos end) {
  return Tone{frequency, pitFrequencyHz(frequency), start, end, 0};
}

// Polls `done` every millisecond until it holds; false after 30 s, which no machine, however
// busy, needs.
bool soon(const std::function<bool()>& done) {
  return eventually(done, std::chrono::seconds(30), std::chrono::milliseconds(1));
}

// What the clock below reads: the output it follows, whether the device must wait, and the
// test's own thread, which never waits.
std::atomic<const SdlAudioOutput*> gClockedOutput{nullptr};
std::atomic<bool> gDeviceHeld{false};
std::thread::id gTestThread;

Nanos deviceClockNanos() {
  if (std::this_thread::get_id() != gTestThread) gDeviceHeld.wait(true);
  const SdlAudioOutput* output = gClockedOutput.load();
  return kClockStartNanos + SampleClock().nanosAt(output ? output->samplesTaken() : 0);
}

// An output on the clock of its device's samples. The device waits at its first block until
// run(), so that whatever the test announces before is in the stream in time.
class ClockedOutput {
 public:
  explicit ClockedOutput(Nanos releaseAfterNanos = IdleRelease::kReleaseAfterNanos) {
    gTestThread = std::this_thread::get_id();
    gDeviceHeld.store(true);
    output_.emplace(&deviceClockNanos, releaseAfterNanos);
    gClockedOutput.store(&*output_);
  }
  ~ClockedOutput() {
    run();
    output_.reset();
    gClockedOutput.store(nullptr);
  }
  ClockedOutput(const ClockedOutput&) = delete;
  ClockedOutput& operator=(const ClockedOutput&) = delete;

  SdlAudioOutput* operator->() { return &*output_; }
  Nanos now() const { return deviceClockNanos(); }

  void run() {
    gDeviceHeld.store(false);
    gDeviceHeld.notify_all();
  }
  // Waits until the device has taken the samples up to `nanos` on the clock.
  bool reach(Nanos nanos) {
    return soon([&] { return now() >= nanos; });
  }

 private:
  std::optional<SdlAudioOutput> output_;
};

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

// What the disk driver wrote: its samples, and the span from the first sound to the last.
struct DiskRecording {
  std::vector<float> samples;
  std::ptrdiff_t from = 0;
  std::ptrdiff_t to = 0;
  bool heard = false;
};

// SDL's disk driver, writing to a file of its own; it starts the file again each time the
// device opens. A block a millisecond: the clock follows the device, however fast it goes.
class DiskDevice {
 public:
  explicit DiskDevice(const std::string& name)
      : file_(std::filesystem::temp_directory_path() /
              ("zz_audio_" + name + "_" + std::to_string(getpid()))) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
  }
  ~DiskDevice() { std::filesystem::remove(file_); }
  DiskDevice(const DiskDevice&) = delete;
  DiskDevice& operator=(const DiskDevice&) = delete;

  DiskRecording read() const {
    DiskRecording recording;
    std::ifstream in(file_, std::ios::binary);
    for (float sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
      recording.samples.push_back(sample);
    }
    const auto& samples = recording.samples;
    const auto nonZero = [](float x) { return x != 0; };
    const auto first = std::find_if(samples.begin(), samples.end(), nonZero);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), nonZero);
    recording.heard = first != samples.end();
    recording.from = first - samples.begin();
    recording.to = last.base() - samples.begin();
    return recording;
  }

 private:
  std::filesystem::path file_;
};

// One unbroken sound of 100 ms from its first sample (it fades in), at the pitch, and silence
// around it. Where it lies in the file is the driver's business: a device writes silence there
// while it is paused, before the output has started it.
void expectToneOf100Ms(const DiskRecording& recording, int frequency) {
  ASSERT_TRUE(recording.heard);
  const auto& samples = recording.samples;
  EXPECT_EQ(recording.to - recording.from, 4800);
  EXPECT_EQ(std::count(samples.begin() + recording.from, samples.begin() + recording.to, 0.0f), 0);
  EXPECT_LT(std::abs(samples[static_cast<std::size_t>(recording.from)]),
            0.05f * ToneSynthesizer::kLevel);
  EXPECT_NEAR(
      testing::frequencyHz(samples, recording.from, recording.to) / pitFrequencyHz(frequency), 1.0,
      1e-4);
}

TEST(SdlAudioOutputTest, FollowsTheHostClockASmallDelayBehind) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ClockedOutput output;
  ASSERT_TRUE(output->playing()) << output->problem();
  const Nanos start = output.now();
  output->toneStarted(toneOf(440, start, start + 200 * kMillis));
  output.run();
  // Over 300 ms of tone and silence, each block made the same small delay behind the clock.
  std::vector<Nanos> delays;
  for (Nanos at = start + 10 * kMillis; at <= start + 300 * kMillis; at += 10 * kMillis) {
    ASSERT_TRUE(output.reach(at));
    delays.push_back(output->lastDelayNanos());
  }
  EXPECT_GT(delays.front(), 5 * kMillis);
  EXPECT_LT(delays.front(), 30 * kMillis);
  EXPECT_EQ(std::count(delays.begin(), delays.end(), delays.front()), delays.size());
  EXPECT_TRUE(output->problem().empty());
}

// A tone of a second stopped after 100 ms, as a zero-length tone or Ctrl+Break does: the device
// hears it from its first sample to the one the stop falls on.
TEST(SdlAudioOutputTest, TheDeviceGetsTheToneWholeAtItsPitchUntilItIsStopped) {
  const DiskDevice disk("stop");
  {
    ClockedOutput output;
    ASSERT_TRUE(output->playing()) << output->problem();
    const Nanos start = output.now() + 50 * kMillis;
    output->toneStarted(toneOf(1000, start, start + 1000 * kMillis));
    output->toneStopped(start + 100 * kMillis);
    output.run();
    ASSERT_TRUE(output.reach(start + 200 * kMillis));
  }
  expectToneOf100Ms(disk.read(), 1000);
}

// Let go 300 ms after the sound has played out here (2 s in the game), when the host's wait
// calls wake() at the time the output asked for; taken again by the next tone.
TEST(SdlAudioOutputTest, LetsTheDeviceGoAfterASilenceAndTakesItAgainForTheNextTone) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ClockedOutput output(300 * kMillis);
  ASSERT_TRUE(output->playing()) << output->problem();
  const Nanos start = output.now();
  output->toneStarted(toneOf(440, start, start + 100 * kMillis));
  output.run();
  const Nanos releaseAt = output->nextWakeNanos();
  EXPECT_GE(releaseAt, start + 400 * kMillis);
  EXPECT_LT(releaseAt, start + 430 * kMillis);
  ASSERT_TRUE(output.reach(releaseAt));
  output->wake(releaseAt - 1);  // too early: kept
  EXPECT_TRUE(output->holdingDevice());
  EXPECT_EQ(sdlAudioThreads(), 1);
  output->wake(output.now());
  EXPECT_FALSE(output->holdingDevice());
  EXPECT_EQ(output->nextWakeNanos(), kNever);
  EXPECT_TRUE(soon([] { return sdlAudioThreads() == 0; }));
  EXPECT_FALSE(testing::sdlMapped());
  EXPECT_TRUE(output->playing());

  const Nanos again = output.now();
  output->toneStarted(toneOf(440, again, again + 100 * kMillis));
  EXPECT_TRUE(output->holdingDevice());
  EXPECT_TRUE(soon([] { return sdlAudioThreads() == 1; }));
  // The device takes blocks again, the usual delay behind the clock.
  ASSERT_TRUE(output.reach(again + 50 * kMillis));
  EXPECT_GT(output->lastDelayNanos(), 5 * kMillis);
  EXPECT_LT(output->lastDelayNanos(), 30 * kMillis);
  ASSERT_TRUE(output.reach(output->nextWakeNanos()));
  output->wake(output.now());
  EXPECT_FALSE(output->holdingDevice());
  EXPECT_TRUE(output->problem().empty());
}

// A device that has not played its tone yet when the release is due (here it waits at its
// first block) keeps it, and gets the whole delay again from then.
TEST(SdlAudioOutputTest, ADeviceBehindItsTonesIsKeptUntilTheyHavePlayedOut) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ClockedOutput output(300 * kMillis);
  const Nanos start = output.now();
  output->toneStarted(toneOf(440, start, start + 100 * kMillis));
  const Nanos releaseAt = output->nextWakeNanos();
  output->wake(releaseAt);
  EXPECT_TRUE(output->holdingDevice());
  EXPECT_EQ(output->nextWakeNanos() - releaseAt, releaseAt - (start + 100 * kMillis));
  output.run();
  ASSERT_TRUE(output.reach(output->nextWakeNanos()));
  output->wake(output.now());
  EXPECT_FALSE(output->holdingDevice());
}

// The disk driver starts its file again when the device opens again: it holds what the device
// got for the tone that took it back, SDL loaded again for it. That tone began 100 ms before
// the device asked for its first block, as when loading SDL and opening the device is slow: it
// is heard whole all the same, fading in from its first sample.
TEST(SdlAudioOutputTest, TheFirstToneAfterTheDeviceWasLetGoIsHeardWholeAtItsPitch) {
  const DiskDevice disk("reopen");
  {
    ClockedOutput output(100 * kMillis);
    ASSERT_TRUE(output->playing()) << output->problem();
    output.run();
    output->wake(output->nextWakeNanos());
    ASSERT_FALSE(output->holdingDevice());
    ASSERT_FALSE(testing::sdlMapped());
    const Nanos start = output.now() - 100 * kMillis;
    output->toneStarted(toneOf(1000, start, start + 100 * kMillis));
    ASSERT_TRUE(output.reach(start + 300 * kMillis));
  }
  expectToneOf100Ms(disk.read(), 1000);
}

// The sound card went away meanwhile: here, SDL's driver is one that does not exist. SDL is
// unloaded with it.
TEST(SdlAudioOutputTest, ADeviceThatCannotBeTakenAgainLeavesTheGameSilentWithOneLine) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ClockedOutput output(50 * kMillis);
  const Nanos start = output.now();
  output->toneStarted(toneOf(440, start, start + 10 * kMillis));
  output.run();
  ASSERT_TRUE(output.reach(output->nextWakeNanos()));
  output->wake(output.now());
  ASSERT_FALSE(output->holdingDevice());
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const Nanos now = output.now();
  output->toneStarted(toneOf(440, now, now + 100 * kMillis));
  EXPECT_FALSE(output->playing());
  EXPECT_FALSE(output->holdingDevice());
  EXPECT_EQ(output->nextWakeNanos(), kNever);
  EXPECT_NE(output->problem().find("no sound"), std::string::npos);
  EXPECT_FALSE(testing::sdlMapped());
  const std::string problem = output->problem();
  output->toneStopped(now + 50 * kMillis);
  output->toneStarted(toneOf(440, now + 100 * kMillis, now + 200 * kMillis));
  EXPECT_EQ(output->problem(), problem);
}

// Nothing is tried before the first tone; without a device it leaves the output silent, and
// SDL unloaded.
TEST(SdlAudioOutputTest, WithoutADeviceTheGameGoesOnSilentAndSaysWhy) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudioOutput output(&deviceClockNanos);
  EXPECT_TRUE(output.playing());
  EXPECT_FALSE(testing::sdlMapped());
  output.toneStarted(toneOf(440, 0, 1'000'000));
  EXPECT_FALSE(output.playing());
  EXPECT_NE(output.problem().find("no sound"), std::string::npos);
  EXPECT_EQ(output.nextWakeNanos(), kNever);
  EXPECT_FALSE(testing::sdlMapped());
  output.toneStopped(500'000);
}

}  // namespace
}  // namespace zz
