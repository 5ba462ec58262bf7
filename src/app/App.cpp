#include "app/App.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "console/Cp437.h"
#include "data/DataStream.h"
#include "data/WordFile.h"
#include "game/Program.h"
#include "game/WordFileOffer.h"
#include "hosts/audio/SoundSystem.h"
#include "hosts/posix/Process.h"
#include "hosts/posix/SteadyClock.h"
#include "hosts/sdl/Screenshot.h"

namespace zz {
namespace {

void sayLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::fprintf(stderr, "zibozabo: %s\n", line.c_str());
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
    while (bytes.size() <= kMaxWordFileBytes &&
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
  if (bytes.size() > kMaxWordFileBytes) {
    error = tooLargeLine(shownPath);
    return std::nullopt;
  }
  return bytes;
}

// The lists of a word file; nothing, with every fault on stderr, where it is refused.
std::optional<GameData> loadWordFile(const std::string& path) {
  const std::string shownPath = printable(path);
  std::string error;
  const auto bytes = readWordFileBytes(path, shownPath, error);
  if (!bytes) {
    std::fprintf(stderr, "zibozabo: %s\n", error.c_str());
    return std::nullopt;
  }
  WordFile file = readWordFile(*bytes);
  if (file.data) return std::move(file.data);
  const std::vector<std::string> lines = refusalLines(shownPath, file);
  std::fprintf(stderr, "zibozabo: %s\n", lines.front().c_str());
  for (std::size_t k = 1; k < lines.size(); ++k) std::fprintf(stderr, "%s\n", lines[k].c_str());
  return std::nullopt;
}

// A file dropped on the window: its lists offered to the run, or the refusal's lines.
std::vector<std::string> offerDroppedFile(GameDataSlot& slot, const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string shownName =
      printable(slash == std::string::npos ? path : path.substr(slash + 1));
  std::string error;
  const auto bytes = readWordFileBytes(path, shownName, error);
  if (!bytes) return {error};
  return offerWordFile(slot, *bytes, shownName);
}

// --check-words: what the file holds, read back from its stored block as a game reads it.
int checkWordFile(const std::string& path) {
  const std::optional<GameData> data = loadWordFile(path);
  if (!data) return 1;
  std::printf("%s : %s / %s\n", printable(path).c_str(),
              plural(data->categories.size(), "catégorie", "catégories").c_str(),
              plural(data->categories.size(), "category", "categories").c_str());
  DataStream stream(data->block);
  for (std::size_t k = 0; k < data->categories.size(); ++k) {
    const CategoryData& category = data->categories[k];
    stream.seekRecord(category.wordListStart);
    std::size_t words = 0;
    while (stream.readItem() != "*") ++words;
    const int padding = 18 - static_cast<int>(category.label.size());
    std::printf(" %zu = %s%*s%4zu %s / %s\n", k + 1, cp437ToUtf8(category.label).c_str(), padding,
                "", words, words == 1 ? "mot" : "mots", words == 1 ? "word" : "words");
  }
  return 0;
}

}  // namespace

AppEnd runApp(const AppSettings& settings, std::span<const HostEntry> hosts) {
  if (!openStandardDescriptors()) return {.status = 2};
  if (!settings.checkWords.empty()) return {.status = checkWordFile(settings.checkWords)};
  // A refused file is said before anything is drawn.
  std::optional<GameData> lists =
      settings.words.empty() ? builtInGameData() : loadWordFile(settings.words);
  if (!lists) return {.status = 1};

  // What can refuse the run comes first, so that a refused run changes no file: the host,
  // then the recording.
  std::setlocale(LC_ALL, "");
  Opened<AppHost> opened = openHost(hosts, settings);
  if (!opened) {
    sayLines({opened.failure()});
    return {.status = 2};
  }
  AppHost app = std::move(*opened);
  SoundSystem sound({.mute = settings.mute, .recordPath = settings.recordSound}, &steadyClockNanos);
  sound.openRecording();
  if (sound.recordingFailed()) {
    sound.finish();  // lets the device go, and stderr with it, before the refusal is said
    app = {};
    sayLines(sound.report());
    return {.status = 2};
  }
  GameDataSlot slot(std::move(*lists));
  if (app.loop != nullptr) {
    app.loop->setToneOutput(&sound);
    app.loop->setFileDropHandler(
        [&slot](const std::string& path) { return offerDroppedFile(slot, path); });
  }

  AppEnd end;
  try {
    end.status = runZiboZabo(*app.host, slot);
  } catch (const HostClosed& closed) {
    end.signal = closed.signal;
  }
  sound.finish();
  const std::vector<std::string> notes =
      app.loop != nullptr ? app.loop->closingNotes() : std::vector<std::string>{};
  app = {};  // the terminal is given back here, or the window closed
  sayLines(notes);
  sayLines(sound.report());
  return end;
}

}  // namespace zz
