// zibozabo: the game in the terminal it is started from.
#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>

#include "game/Program.h"
#include "hosts/audio/SoundSystem.h"
#include "hosts/pc/SteadyClock.h"
#include "hosts/terminal/TerminalHost.h"

namespace {

struct Settings {
  bool help = false;
  bool version = false;
  bool steady = false;
  bool mute = false;
  std::string recordSound;
};

struct FlagOption {
  std::string_view name;
  std::string_view help;
  bool Settings::*flag = nullptr;
};

constexpr FlagOption kOptions[] = {
    {"--steady", "draw blinking texts steady", &Settings::steady},
    {"--mute", "start without sound", &Settings::mute},
    {"--help", "show this help and the keys, then leave", &Settings::help},
    {"--version", "show the version, then leave", &Settings::version},
};

// Options followed by a value.
struct ValueOption {
  std::string_view name;
  std::string_view valueName;
  std::string_view help;
  std::string Settings::*value = nullptr;
};

constexpr ValueOption kValueOptions[] = {
    {"--record-sound", "FILE.wav",
     "also write the sound heard to a WAV file (mono, 16-bit, 48 kHz)", &Settings::recordSound},
};

constexpr std::string_view kKeys =
    "Keys:\n"
    "  0 to 9            choose on the menu and the help level\n"
    "  letters           type the answer (Caps Lock is on: letters come as capitals)\n"
    "  F1 or F11         erase the last letter of the answer\n"
    "  F2 or F12         give the word up\n"
    "  Enter             go on after the rules and the champions table\n"
    "  Ctrl+\\            Ctrl+Break; it and Ctrl+C stop the program during the name entry\n";

void printUsage(std::FILE* to) {
  std::fputs("usage: zibozabo", to);
  for (const FlagOption& option : kOptions) std::fprintf(to, " [%s]", option.name.data());
  for (const ValueOption& option : kValueOptions) {
    std::fprintf(to, " [%s %s]", option.name.data(), option.valueName.data());
  }
  std::fputs("\n", to);
}

void printHelp() {
  printUsage(stdout);
  std::puts("ZIBO-ZABO, the French word game of the 40-column PC, in this terminal.\n\nOptions:");
  for (const FlagOption& option : kOptions) {
    std::printf("  %-16s  %s\n", option.name.data(), option.help.data());
  }
  for (const ValueOption& option : kValueOptions) {
    std::printf("  %s %s\n  %-16s  %s\n", option.name.data(), option.valueName.data(), "",
                option.help.data());
  }
  std::printf("\n%s", kKeys.data());
}

// What went wrong with the sound, once the terminal is the user's again.
void reportSound(const zz::SoundSystem& sound) {
  for (const std::string& line : sound.report()) {
    std::fprintf(stderr, "zibozabo: %s\n", line.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const FlagOption* found = nullptr;
    for (const FlagOption& option : kOptions) {
      if (option.name == argument) found = &option;
    }
    const ValueOption* valueOption = nullptr;
    for (const ValueOption& option : kValueOptions) {
      if (option.name == argument) valueOption = &option;
    }
    if (valueOption != nullptr) {
      if (i + 1 == argc) {
        std::fprintf(stderr, "zibozabo: %s needs %s\n", argv[i], valueOption->valueName.data());
        printUsage(stderr);
        return 2;
      }
      settings.*(valueOption->value) = argv[++i];
      continue;
    }
    if (found == nullptr) {
      std::fprintf(stderr, "zibozabo: unknown argument '%s'\n", argv[i]);
      printUsage(stderr);
      return 2;
    }
    settings.*(found->flag) = true;
  }
  if (settings.help) {
    printHelp();
    return 0;
  }
  if (settings.version) {
    std::printf("zibozabo %s\n", ZZ_VERSION);
    return 0;
  }

  zz::SoundSystem sound({.mute = settings.mute, .recordPath = settings.recordSound},
                        &zz::steadyClockNanos);
  if (sound.recordingFailed()) {
    reportSound(sound);
    return 2;
  }

  std::setlocale(LC_ALL, "");
  std::string error;
  auto host = zz::TerminalHost::open({.steadyBlink = settings.steady, .toneOutput = &sound}, error);
  if (!host) {
    std::fprintf(stderr, "zibozabo: %s\n", error.c_str());
    return 2;
  }
  const int status = zz::runZiboZabo(*host);
  sound.finish();
  const bool ascii = host->asciiGlyphs();
  host.reset();  // the terminal is given back here
  if (ascii) {
    std::fputs(
        "zibozabo: the locale is not UTF-8, so the screen was drawn in plain ASCII; "
        "run it with LANG=C.UTF-8 for the PC's letters and lines.\n",
        stderr);
  }
  reportSound(sound);
  return status;
}
