/*
 * Drives a SoundSystem on a clock that moves only when a test moves it, then checks what is left
 * behind: the recorded samples and the lines of the report. Tones are made by a Speaker and handed
 * over with their start time. finish() comes before the report or the file is read, except where
 * creating the file has already failed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "SoundAnalysis.h"
#include "hosts/audio/SoundSystem.h"

namespace zz {
namespace {

constexpr Nanos kSecond = 1'000'000'000;

// Shared by the tests and not reset between them, so a test that depends on times sets it first.
Nanos fakeNow = 0;
Nanos fakeClock() {
  return fakeNow;
}

std::filesystem::path scratchFile(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("zz_sound_" + std::to_string(getpid()) + "_" + name);
}

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundSystemTest, RecordsWhatIsHeardFromTheStartOfTheRunEvenMuted) {
  const std::filesystem::path file = scratchFile("muted.wav");
  // Starting away from zero shows that the recording counts from construction, not from the
  // clock's zero.
  fakeNow = 7 * kSecond;
  SoundSystem sound({.mute = true, .recordPath = file.string()}, &fakeClock);
  ASSERT_FALSE(sound.recordingFailed());
  Speaker speaker;
  fakeNow += kSecond / 2;
  sound.toneStarted(speaker.start(440, 160, fakeNow));
  fakeNow += 2 * kSecond;
  sound.finish();
  EXPECT_TRUE(sound.report().empty());
  const testing::WavFile wav = testing::readWav(contents(file));
  std::filesystem::remove(file);
  // Half a second before the tone and two after its start: 2.5 * 48000 = 120000 samples.
  ASSERT_EQ(wav.samples.size(), 2.5 * 48000);  // silences included
  const auto first =
      std::find_if(wav.samples.begin(), wav.samples.end(), [](float x) { return x != 0.0f; });
  EXPECT_EQ(first - wav.samples.begin(), 24000);
}

TEST(SoundSystemTest, ARecordingThatCannotBeCreatedIsReportedBeforeTheRun) {
  SoundSystem sound({.mute = true, .recordPath = "/no-such-directory/sound.wav"}, &fakeClock);
  EXPECT_TRUE(sound.recordingFailed());
  ASSERT_EQ(sound.report().size(), 1u);
  EXPECT_NE(sound.report()[0].find("/no-such-directory/sound.wav"), std::string::npos);
}

// The sound library's own complaints would land on the game's screen: none get through, and
// the run ends with one line of its own.
TEST(SoundSystemTest, ADeviceThatCannotOpenLeavesOneLineAndNothingOnStderr) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "hw:99", 1);  // no such card
  const std::filesystem::path captured = scratchFile("stderr");
  const int saved = dup(STDERR_FILENO);
  const int capture = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(capture, STDERR_FILENO);
  // Descriptor 2 still refers to the file after this.
  close(capture);
  std::vector<std::string> report;
  {
    // The inner block destroys the sound system while stderr is still captured, so complaints
    // during teardown count too.
    SoundSystem sound({}, &fakeClock);
    sound.toneStarted(Speaker().start(440, 16, 0));
    sound.finish();
    report = sound.report();
  }
  dup2(saved, STDERR_FILENO);
  close(saved);
  EXPECT_EQ(contents(captured), "");
  std::filesystem::remove(captured);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_NE(report[0].find("no sound"), std::string::npos);
}

}  // namespace
}  // namespace zz
