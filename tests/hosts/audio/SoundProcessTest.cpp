// The sound's own process on SDL's disk driver, which writes the samples it is given to a file
// (and starts the file again each time a device opens). Waits are for the file to hold what
// must be heard, with only a generous give-up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LoadedLibraries.h"
#include "SoundAnalysis.h"
#include "hosts/audio/SoundProcess.h"
#include "hosts/audio/ToneSynthesizer.h"
#include "hosts/posix/SteadyClock.h"
#include "support/Eventually.h"

namespace zz {
namespace {

constexpr Nanos kMillis = 1'000'000;

Tone toneOf(int frequency, Nanos start, Nanos end) {
  return Tone{frequency, pitFrequencyHz(frequency), start, end, 0};
}

// The samples SDL's disk driver wrote, from the first sound to the last.
struct Heard {
  std::vector<float> samples;
  std::ptrdiff_t from = 0;
  std::ptrdiff_t to = 0;
};

class DiskDevice {
 public:
  DiskDevice()
      : file_(std::filesystem::temp_directory_path() /
              ("zz_sound_process_" + std::to_string(getpid()))) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    // A block as long as it sounds, as a sound card takes them: the process plays on the
    // steady clock.
    unsetenv("SDL_DISKAUDIODELAY");
  }
  ~DiskDevice() { std::filesystem::remove(file_); }
  DiskDevice(const DiskDevice&) = delete;
  DiskDevice& operator=(const DiskDevice&) = delete;

  Heard read() const {
    Heard heard;
    std::ifstream in(file_, std::ios::binary);
    for (float sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
      heard.samples.push_back(sample);
    }
    const auto& samples = heard.samples;
    const auto nonZero = [](float x) { return x != 0; };
    heard.from = std::find_if(samples.begin(), samples.end(), nonZero) - samples.begin();
    heard.to = std::find_if(samples.rbegin(), samples.rend(), nonZero).base() - samples.begin();
    return heard;
  }
  // Waits until the file holds a sound and 50 ms of silence after it.
  Heard heardSound() const {
    Heard heard;
    eventually([&] {
      heard = read();
      return heard.to > heard.from &&
             static_cast<std::ptrdiff_t>(heard.samples.size()) - heard.to > 2400;
    });
    return heard;
  }

 private:
  std::filesystem::path file_;
};

// One unbroken sound of about 100 ms (a drift between the device and the clock may be taken up
// in it), at the pitch, fading in from its first sample: no click.
void expectToneOf100Ms(const Heard& heard, int frequency) {
  ASSERT_GT(heard.to, heard.from);
  const auto& samples = heard.samples;
  EXPECT_NEAR(static_cast<double>(heard.to - heard.from), 4800.0, 200.0);
  EXPECT_EQ(std::count(samples.begin() + heard.from, samples.begin() + heard.to, 0.0f), 0);
  EXPECT_LT(std::abs(samples[static_cast<std::size_t>(heard.from)]),
            0.05f * ToneSynthesizer::kLevel);
  EXPECT_NEAR(testing::frequencyHz(samples, heard.from, heard.to) / pitFrequencyHz(frequency), 1.0,
              1e-3);
}

bool reaped(pid_t pid) {
  return waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

// The game's process never maps SDL: the tone is heard from the sound's process, which ends
// once the game lets it go, and the next tone starts another, heard whole from its first
// sample however long that process took to load SDL and take the device. The end of the run
// waits for the process's end.
TEST(SoundProcessTest, TonesAreHeardFromAProcessThatEndsWhenLetGo) {
  const DiskDevice disk;
  auto owned = std::make_unique<SoundProcess>(300 * kMillis);
  SoundProcess& sound = *owned;
  for (int frequency : {1000, 700}) {
    SCOPED_TRACE(frequency);
    const Nanos start = steadyClockNanos();
    sound.toneStarted(toneOf(frequency, start, start + 1000 * kMillis));
    sound.toneStopped(start + 100 * kMillis);
    ASSERT_TRUE(sound.playing()) << sound.problem();
    const pid_t process = sound.process();
    ASSERT_NE(process, 0);
    EXPECT_FALSE(testing::sdlMapped());
    expectToneOf100Ms(disk.heardSound(), frequency);
    const Nanos releaseAt = sound.nextWakeNanos();
    ASSERT_NE(releaseAt, kNever);
    sound.wake(releaseAt - 1);  // too early: kept
    EXPECT_EQ(sound.process(), process);
    ASSERT_TRUE(eventually([&] { return steadyClockNanos() >= releaseAt; }));
    sound.wake(steadyClockNanos());
    EXPECT_EQ(sound.process(), 0);
    EXPECT_EQ(sound.nextWakeNanos(), kNever);
    EXPECT_TRUE(reaped(process));
  }
  EXPECT_TRUE(sound.problem().empty());
  const Nanos last = steadyClockNanos();
  sound.toneStarted(toneOf(440, last, last + 10 * kMillis));
  const pid_t process = sound.process();
  ASSERT_NE(process, 0);
  owned.reset();
  EXPECT_TRUE(reaped(process));
}

// No device: the first tone says so in one line, the process gone, and the game goes on
// silent, never trying again.
TEST(SoundProcessTest, WithoutADeviceTheGameGoesOnSilentAndSaysWhy) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SoundProcess sound;
  const Nanos start = steadyClockNanos();
  sound.toneStarted(toneOf(440, start, start + 10 * kMillis));
  EXPECT_FALSE(sound.playing());
  EXPECT_NE(sound.problem().find("no sound"), std::string::npos) << sound.problem();
  EXPECT_EQ(sound.process(), 0);
  EXPECT_EQ(sound.nextWakeNanos(), kNever);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  sound.toneStarted(toneOf(440, start + 20 * kMillis, start + 30 * kMillis));
  EXPECT_EQ(sound.process(), 0);
  EXPECT_FALSE(testing::sdlMapped());
}

}  // namespace
}  // namespace zz
