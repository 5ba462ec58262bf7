// zibozabo: the game in the terminal it is started from, or in a window.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "console/Cp437.h"
#include "data/DataStream.h"
#include "data/WordFile.h"
#include "game/Program.h"
#include "game/WordFileOffer.h"
#include "hosts/audio/SoundSystem.h"
#include "hosts/posix/SteadyClock.h"
#include "hosts/sdl/SdlWindowHost.h"
#include "hosts/terminal/TerminalHost.h"

namespace {

// Descriptors 0, 1 and 2 open, on /dev/null where they were closed: a file opened later (the
// recording) must never become standard error, which the sound sends elsewhere while it plays.
bool openStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor: this one, as those below it are open.
    if (open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd) return false;
  }
  return true;
}

// What went wrong with the sound, once the terminal is the user's again.
void reportSound(const zz::SoundSystem& sound) {
  for (const std::string& line : sound.report()) {
    std::fprintf(stderr, "zibozabo: %s\n", line.c_str());
  }
}

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A word file's bytes; nothing, with `error` saying why, where it cannot be read whole.
std::optional<std::vector<std::uint8_t>> readWordFileBytes(const std::string& path,
                                                           const std::string& shownPath,
                                                           std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  std::vector<std::uint8_t> bytes;
  int failure = file == nullptr ? errno : 0;
  if (file != nullptr) {
    std::uint8_t chunk[16384];
    std::size_t got = 0;
    while (bytes.size() <= zz::kMaxWordFileBytes &&
           (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(file)) failure = errno;
    std::fclose(file);
  }
  if (failure != 0) {
    error = shownPath + " : lecture impossible / cannot be read (" + std::strerror(failure) + ")";
    return std::nullopt;
  }
  if (bytes.size() > zz::kMaxWordFileBytes) {
    error = zz::tooLargeLine(shownPath);
    return std::nullopt;
  }
  return bytes;
}

// The lists of a word file; nothing, with every fault on stderr, where it is refused.
std::optional<zz::GameData> loadWordFile(const std::string& path) {
  const std::string shownPath = zz::printable(path);
  std::string error;
  const auto bytes = readWordFileBytes(path, shownPath, error);
  if (!bytes) {
    std::fprintf(stderr, "zibozabo: %s\n", error.c_str());
    return std::nullopt;
  }
  zz::WordFile file = zz::readWordFile(*bytes);
  if (file.data) return std::move(file.data);
  const std::vector<std::string> lines = zz::refusalLines(shownPath, file);
  std::fprintf(stderr, "zibozabo: %s\n", lines.front().c_str());
  for (std::size_t k = 1; k < lines.size(); ++k) std::fprintf(stderr, "%s\n", lines[k].c_str());
  return std::nullopt;
}

// A file dropped on the window: its lists offered to the run, or the refusal as the window
// shows it, one text of lines.
bool offerDroppedFile(zz::GameDataSlot& slot, const std::string& path, std::string& refusal) {
  const std::size_t slash = path.find_last_of('/');
  const std::string shownName =
      zz::printable(slash == std::string::npos ? path : path.substr(slash + 1));
  const auto bytes = readWordFileBytes(path, shownName, refusal);
  if (!bytes) return false;
  for (const std::string& line : zz::offerWordFile(slot, *bytes, shownName)) {
    refusal += line + "\n";
  }
  return refusal.empty();
}

// --check-words: what the file holds, read back from its stored block as a game reads it.
int checkWordFile(const std::string& path) {
  const std::optional<zz::GameData> data = loadWordFile(path);
  if (!data) return 1;
  std::printf("%s : %s / %s\n", zz::printable(path).c_str(),
              plural(data->categories.size(), "catégorie", "catégories").c_str(),
              plural(data->categories.size(), "category", "categories").c_str());
  zz::DataStream stream(data->block);
  for (std::size_t k = 0; k < data->categories.size(); ++k) {
    const zz::CategoryData& category = data->categories[k];
    stream.seekRecord(category.wordListStart);
    std::size_t words = 0;
    while (stream.readItem() != "*") ++words;
    const int padding = 18 - static_cast<int>(category.label.size());
    std::printf(" %zu = %s%*s%4zu %s / %s\n", k + 1, zz::cp437ToUtf8(category.label).c_str(),
                padding, "", words, words == 1 ? "mot" : "mots", words == 1 ? "word" : "words");
  }
  return 0;
}

bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// The host the run gets, where it can be had; null with `error` saying why. Unasked, a run
// started with no terminal (from the desktop's menu) and a display to show a window on gets
// the window, any other the terminal.
void openHost(const zz::Settings& settings, std::unique_ptr<zz::TerminalHost>& terminal,
              std::unique_ptr<zz::SdlWindowHost>& window, std::string& error) {
  zz::Display display = settings.display;
  if (display == zz::Display::Auto) {
    const bool inTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    if (!inTerminal && !hasDisplay()) {
      error = "standard input and output must be a terminal, or a display be there for a window";
      return;
    }
    display = inTerminal ? zz::Display::Terminal : zz::Display::Window;
  }
  if (display == zz::Display::Window) {
    window = zz::SdlWindowHost::open({.steadyBlink = settings.steady}, error);
  } else {
    terminal =
        zz::TerminalHost::open({.steadyBlink = settings.steady, .colors = settings.colors}, error);
  }
}

// Ends the process by `signal` with its default action, as if it had never been caught, so the
// parent sees what ended it (a shell shows 128 + n).
[[noreturn]] void dieOf(int signal) {
  std::fflush(nullptr);
  std::signal(signal, SIG_DFL);
  sigset_t set{};
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(signal);
  std::_Exit(128 + signal);  // a signal whose default action leaves the process running
}

}  // namespace

int main(int argc, char** argv) {
  if (!openStandardDescriptors()) return 2;
  zz::Settings settings;
  if (const auto status = zz::parseCommandLine(argc, argv, settings)) return *status;
  if (!settings.checkWords.empty()) return checkWordFile(settings.checkWords);
  // A refused file is said before anything is drawn.
  std::optional<zz::GameData> lists =
      settings.words.empty() ? zz::builtInGameData() : loadWordFile(settings.words);
  if (!lists) return 1;

  // What can refuse the run comes first, so that a refused run changes no file: the terminal
  // or the window, then the recording.
  std::setlocale(LC_ALL, "");
  std::string error;
  std::unique_ptr<zz::TerminalHost> terminal;
  std::unique_ptr<zz::SdlWindowHost> window;
  openHost(settings, terminal, window, error);
  if (!terminal && !window) {
    std::fprintf(stderr, "zibozabo: %s\n", error.c_str());
    return 2;
  }
  zz::SoundSystem sound({.mute = settings.mute, .recordPath = settings.recordSound},
                        &zz::steadyClockNanos);
  if (const auto refused = sound.openRecording()) {
    sound.finish();  // lets the device go, and stderr with it, before the refusal is said
    terminal.reset();
    window.reset();
    std::fprintf(stderr, "zibozabo: %s\n", refused->reason.c_str());
    return 2;
  }
  if (terminal) terminal->setToneOutput(&sound);
  if (window) window->setToneOutput(&sound);
  zz::Host& host = terminal ? static_cast<zz::Host&>(*terminal) : *window;

  int status = 0;
  int signal = 0;
  zz::GameDataSlot slot(std::move(*lists));
  if (window) {
    window->setFileDropHandler([&slot](const std::string& path, std::string& refusal) {
      return offerDroppedFile(slot, path, refusal);
    });
  }
  try {
    status = zz::runZiboZabo(host, slot);
  } catch (const zz::HostClosed& closed) {
    signal = closed.signal;
  }
  sound.finish();
  const bool ascii = terminal && terminal->asciiGlyphs();
  terminal.reset();  // the terminal is given back here, or the window closed
  window.reset();
  if (ascii) {
    std::fputs(
        "zibozabo: the locale is not UTF-8, so the screen was drawn in plain ASCII; "
        "run it with LANG=C.UTF-8 for the PC's letters and lines.\n",
        stderr);
  }
  reportSound(sound);
  if (signal != 0) dieOf(signal);
  return status;
}
