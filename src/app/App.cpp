#include "app/App.h"

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/WordFilePath.h"
#include "data/CompactLink.h"
#include "game/Program.h"
#include "hosts/audio/SoundSystem.h"
#include "hosts/posix/Process.h"
#include "hosts/posix/SteadyClock.h"
#include "hosts/sdl2/SdlLibrary.h"

namespace zz {
namespace {

void sayLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::fprintf(stderr, "zibozabo: %s\n", line.c_str());
}

// A refused word file's lines on stderr, the first after the program's name.
void sayRefused(const std::vector<std::string>& lines) {
  std::fprintf(stderr, "zibozabo: %s\n", lines.front().c_str());
  for (std::size_t k = 1; k < lines.size(); ++k) std::fprintf(stderr, "%s\n", lines[k].c_str());
}

// The lists of --words; nothing, with every fault on stderr, where the file is refused.
std::optional<GameData> loadWordFile(const std::string& path) {
  TakenWordFile taken = takeWordFileAt(path);
  if (!taken.lists) sayRefused(taken.refusal);
  return std::move(taken.lists);
}

// --check-words: what the file holds and the notes on it, or its refusal.
int checkWordFile(const std::string& path) {
  const TakenWordFile taken = takeWordFileAt(path);
  if (!taken.lists) {
    sayRefused(taken.refusal);
    return 1;
  }
  for (const std::string& line : listsReport(shownPath(path), *taken.lists)) {
    std::printf("%s\n", line.c_str());
  }
  for (const std::string& line : taken.notes) std::printf("%s\n", line.c_str());
  // The class's link, for a teacher who puts the page on the school's server: its address
  // goes before it.
  std::printf("#%s\n", compactLinkFragment(*taken.lists).c_str());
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
  // A window has SDL loaded already: its sound plays there. Elsewhere the sound's libraries
  // stay out of the game's process.
  SoundSystem sound({.mute = settings.mute,
                     .recordPath = settings.recordSound,
                     .ownProcess = !SdlLibrary::isLoaded(SdlLibrary::kFileName)},
                    &steadyClockNanos);
  if (const std::optional<OpenFailure> refused = sound.openRecording()) {
    sound.finish();  // lets the device go, and stderr with it, before the refusal is said
    app = {};
    sayLines({refused->reason});
    return {.status = 2};
  }
  GameDataSlot slot(std::move(*lists));
  if (app.loop != nullptr) {
    app.loop->setToneOutput(&sound);
    app.loop->setFileDropHandler(
        [&slot](const std::string& path) { return offerWordFileAt(slot, path); });
  }

  AppEnd end;
  try {
    end.status = runZiboZabo(*app.host, slot);
  } catch (const HostClosed& closed) {
    end.signal = closed.signal;
  } catch (...) {
    // As at any end: the sound finished, then the display given back, while the sound it keeps
    // a pointer to is still there.
    sound.finish();
    app = {};
    throw;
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
