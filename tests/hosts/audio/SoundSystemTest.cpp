#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "LoadedLibraries.h"
#include "hosts/audio/SoundSystem.h"
#include "support/FileContents.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

namespace zz {
namespace {

constexpr Nanos kSecond = 1'000'000'000;

Nanos fakeNow = 0;
Nanos fakeClock() {
  return fakeNow;
}

// In a folder of the tests' own, removed with all it holds when they end.
std::filesystem::path scratchFile(const std::string& name) {
  static const TempFolder folder("zz-sound");
  return folder / name;
}

// A FIFO of the test's own, in place of whatever a run killed halfway left there.
std::filesystem::path makeFifo(const std::string& name) {
  const std::filesystem::path path = scratchFile(name);
  std::filesystem::remove(path);
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
  return path;
}

// The file is left alone until the recording is opened, so that a run refused before it
// changes nothing; from then on all is recorded, silences included, and finish() sets the
// header's sizes.
TEST(SoundSystemTest, RecordsWhatIsHeardFromTheOpeningOfTheRecordingEvenMuted) {
  const std::filesystem::path file = scratchFile("muted.wav");
  std::ofstream(file) << "the user's";
  fakeNow = 7 * kSecond;
  SoundSystem sound({.mute = true, .recordPath = file.string()}, &fakeClock);
  EXPECT_EQ(fileContents(file), "the user's");
  fakeNow += kSecond;
  ASSERT_FALSE(sound.openRecording());
  Speaker speaker;
  fakeNow += kSecond / 2;
  sound.toneStarted(speaker.start(440, 160, fakeNow));
  fakeNow += 2 * kSecond;
  sound.finish();
  EXPECT_TRUE(sound.report().empty());
  const std::string bytes = fileContents(file);
  std::filesystem::remove(file);
  const WavFile wav = readWav(bytes);
  ASSERT_EQ(wav.samples.size(), 2.5 * 48000);
  EXPECT_EQ(wav.dataSize, bytes.size() - 44);
  EXPECT_EQ(wav.riffSize, bytes.size() - 8);
  const auto first =
      std::find_if(wav.samples.begin(), wav.samples.end(), [](float x) { return x != 0.0f; });
  EXPECT_EQ(first - wav.samples.begin(), 24000);
}

// Opening a FIFO for writing waits for a reader; a recording refuses one without, at once.
// The path is said as the terminal can show it, whatever it holds.
TEST(SoundSystemTest, ARecordingThatCannotBeWrittenIsRefusedInOneLine) {
  const std::filesystem::path fifo = makeFifo("fifo");
  const struct {
    std::string path;
    std::string shown;
    std::string reason;
  } cases[] = {
      {"/no-such-directory/sound.wav", "/no-such-directory/sound.wav", std::strerror(ENOENT)},
      {"/no-such-directory/\x1B[2J\u200B.wav", "/no-such-directory/<U+001B>[2J<U+200B>.wav",
       std::strerror(ENOENT)},
      {fifo.string(), fifo.string(), "no reader"},
  };
  for (const auto& [path, shown, reason] : cases) {
    SoundSystem sound({.mute = true, .recordPath = path}, &fakeClock);
    const std::optional<OpenFailure> refused = sound.openRecording();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->reason, "cannot write " + shown + ": " + reason);
    EXPECT_TRUE(sound.report().empty());
  }
  std::filesystem::remove(fifo);
}

// While the recording is being written, its writes fail: the disk is full, the file reaches
// the size limit, the FIFO's reader goes away. The game lives on (neither SIGPIPE nor SIGXFSZ
// ends it), the report says so in one line, and a file that can be sought in is a WAV of
// what it holds, its sizes set.
TEST(SoundSystemTest, ARecordingWhoseWritesFailIsReportedIncompleteInOneLine) {
  std::signal(SIGPIPE, SIG_DFL);
  std::signal(SIGXFSZ, SIG_DFL);
  const std::filesystem::path fifo = makeFifo("gone.fifo");
  // Its name as the terminal can show it, in the report too.
  const std::filesystem::path limited = scratchFile("limited\x1B[2J.wav");
  int reader = -1;
  rlimit sizeLimit{};
  getrlimit(RLIMIT_FSIZE, &sizeLimit);
  const rlimit original = sizeLimit;
  sizeLimit.rlim_cur = 44 + 10000;
  const struct {
    std::string path;
    int failure;
    std::function<void()> beforeOpening;
    std::function<void()> whileRecording;
  } cases[] = {
      {"/dev/full", ENOSPC, [] {}, [] {}},
      {fifo.string(), EPIPE, [&] { reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK); },
       [&] { close(reader); }},
      {limited.string(), EFBIG, [] {}, [&] { setrlimit(RLIMIT_FSIZE, &sizeLimit); }},
  };
  for (const auto& [path, failure, beforeOpening, whileRecording] : cases) {
    SCOPED_TRACE(path);
    beforeOpening();
    fakeNow = 0;
    SoundSystem sound({.mute = true, .recordPath = path}, &fakeClock);
    const std::optional<OpenFailure> refused = sound.openRecording();
    ASSERT_FALSE(refused) << refused->reason;
    whileRecording();
    sound.toneStarted(Speaker().start(440, 559, 0));  // about a second
    fakeNow = kSecond;
    sound.finish();
    setrlimit(RLIMIT_FSIZE, &original);
    const std::string shown =
        path == limited.string() ? scratchFile("limited<U+001B>[2J.wav").string() : path;
    EXPECT_EQ(sound.report(),
              std::vector<std::string>{"the recording " + shown +
                                       " is incomplete: " + std::strerror(failure)});
  }
  std::filesystem::remove(fifo);
  const std::string bytes = fileContents(limited);
  std::filesystem::remove(limited);
  ASSERT_EQ(bytes.size(), 44u + 10000u);
  const WavFile wav = readWav(bytes);
  EXPECT_EQ(wav.dataSize, 10000u);
  EXPECT_EQ(wav.riffSize, bytes.size() - 8);
  EXPECT_NE(wav.samples.front(), 0.0f);  // the tone, from the start
}

// Under a file size limit (here `ulimit -f 100`, set in a child, which the limit's signal would
// kill) the recording keeps every sample that fits, a long silence's included, its header
// giving their sizes; the report says it is incomplete.
TEST(SoundSystemTest, UnderAFileSizeLimitTheRecordingKeepsAllThatFits) {
  const std::filesystem::path file = scratchFile("fsize.wav");
  constexpr rlim_t kLimitBytes = 100 * 1024;
  int reportPipe[2] = {-1, -1};
  ASSERT_EQ(pipe(reportPipe), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(reportPipe[0]);
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{kLimitBytes, kLimitBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    fakeNow = 0;
    SoundSystem sound({.mute = true, .recordPath = file.string()}, &fakeClock);
    if (sound.openRecording()) _exit(1);
    Speaker speaker;
    sound.toneStarted(speaker.start(440, 16, fakeNow));
    fakeNow = 10 * kSecond;  // 960 kB of silence before the next tone
    sound.toneStarted(speaker.start(880, 160, fakeNow));
    fakeNow += kSecond;
    sound.finish();
    std::string lines;
    for (const std::string& line : sound.report()) lines += line + '\n';
    const bool told =
        write(reportPipe[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    _exit(told ? 0 : 1);
  }
  close(reportPipe[1]);
  std::string report;
  char buffer[256];
  for (ssize_t got; (got = read(reportPipe[0], buffer, sizeof buffer)) > 0;) {
    report.append(buffer, static_cast<std::size_t>(got));
  }
  close(reportPipe[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(report,
            "the recording " + file.string() + " is incomplete: " + std::strerror(EFBIG) + "\n");
  const std::string bytes = fileContents(file);
  std::filesystem::remove(file);
  ASSERT_EQ(bytes.size(), kLimitBytes);
  const WavFile wav = readWav(bytes);
  EXPECT_EQ(wav.dataSize, kLimitBytes - 44);
  EXPECT_EQ(wav.riffSize, kLimitBytes - 8);
  // The first tone (28.6 ms), then silence to the end.
  const auto last =
      std::find_if(wav.samples.rbegin(), wav.samples.rend(), [](float x) { return x != 0.0f; });
  EXPECT_NE(wav.samples.front(), 0.0f);
  EXPECT_NEAR(static_cast<double>(wav.samples.rend() - last), 0.0286 * 48000, 100);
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
  close(capture);
  std::vector<std::string> report;
  {
    SoundSystem sound({}, &fakeClock);
    sound.toneStarted(Speaker().start(440, 16, 0));
    sound.finish();
    report = sound.report();
  }
  dup2(saved, STDERR_FILENO);
  close(saved);
  EXPECT_EQ(fileContents(captured), "");
  std::filesystem::remove(captured);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_NE(report[0].find("no sound"), std::string::npos);
}

// Nothing is said of the device before a tone has tried it; then what it answered.
TEST(SoundSystemTest, TheStateIsUnknownUntilTheFirstToneHasTriedTheDevice) {
  struct Case {
    const char* driver;
    bool mute;
    SoundState before;
    SoundState after;
  };
  const Case table[] = {
      {"dummy", false, SoundState::Unknown, SoundState::On},
      {"no-such-driver", false, SoundState::Unknown, SoundState::NoDevice},
      {"dummy", true, SoundState::Muted, SoundState::Muted},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::string(c.driver) + (c.mute ? " muted" : ""));
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    fakeNow = 0;
    SoundSystem sound({.mute = c.mute, .recordPath = ""}, &fakeClock);
    EXPECT_EQ(sound.soundState(), c.before);
    sound.toneStarted(Speaker().start(440, 16, 0));
    EXPECT_EQ(sound.soundState(), c.after);
    sound.finish();
  }
}

// The host's wait asks the sound when to wake and wakes it then: the device is let go. Nothing
// is taken before the first tone.
TEST(SoundSystemTest, LetsTheDeviceGoWhenTheHostsWaitWakesIt) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  fakeNow = 0;
  SoundSystem sound({}, &fakeClock);
  EXPECT_EQ(sound.nextWakeNanos(), kNever);
  const Tone tone = Speaker().start(440, 16, 0);
  sound.toneStarted(tone);
  sound.toneStopped(tone.startNanos);  // stopped at once: nothing is left to play
  const Nanos releaseAt = sound.nextWakeNanos();
  ASSERT_NE(releaseAt, kNever) << (sound.report().empty() ? "" : sound.report()[0]);
  sound.wake(releaseAt - 1);
  EXPECT_EQ(sound.nextWakeNanos(), releaseAt);
  sound.wake(releaseAt);
  EXPECT_EQ(sound.nextWakeNanos(), kNever);
  sound.finish();
  EXPECT_TRUE(sound.report().empty());
  EXPECT_EQ(SoundSystem({.mute = true, .recordPath = ""}, &fakeClock).nextWakeNanos(), kNever);
}

// SDL and the fifty libraries beneath it are mapped only while the sound needs them: never when
// muted, not before the first tone, not once the run is over.
TEST(SoundSystemTest, SdlIsLoadedByTheFirstToneAndUnloadedAtTheEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  fakeNow = 0;
  ASSERT_FALSE(testing::sdlMapped());
  SoundSystem muted({.mute = true, .recordPath = ""}, &fakeClock);
  muted.toneStarted(Speaker().start(440, 16, 0));
  EXPECT_FALSE(testing::sdlMapped());
  SoundSystem sound({}, &fakeClock);
  EXPECT_FALSE(testing::sdlMapped());
  const Tone tone = Speaker().start(440, 16, 0);
  sound.toneStarted(tone);
  EXPECT_TRUE(testing::sdlMapped());
  sound.toneStopped(tone.startNanos);
  sound.finish();
  EXPECT_TRUE(sound.report().empty());
  EXPECT_FALSE(testing::sdlMapped());
}

}  // namespace
}  // namespace zz
