// zibozabo: the game in the terminal it is started from.
#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>

#include "game/Program.h"
#include "hosts/terminal/TerminalHost.h"

namespace {

struct Settings {
  bool help = false;
  bool version = false;
  bool steady = false;
};

struct OptionSpec {
  std::string_view name;
  std::string_view help;
  bool Settings::*flag = nullptr;
};

constexpr OptionSpec kOptions[] = {
    {"--steady", "draw blinking texts steady", &Settings::steady},
    {"--help", "show this help and the keys, then leave", &Settings::help},
    {"--version", "show the version, then leave", &Settings::version},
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
  for (const OptionSpec& option : kOptions) std::fprintf(to, " [%s]", option.name.data());
  std::fputs("\n", to);
}

void printHelp() {
  printUsage(stdout);
  std::puts("ZIBO-ZABO, the French word game of the 40-column PC, in this terminal.\n\nOptions:");
  for (const OptionSpec& option : kOptions) {
    std::printf("  %-16s  %s\n", option.name.data(), option.help.data());
  }
  std::printf("\n%s", kKeys.data());
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const OptionSpec* found = nullptr;
    for (const OptionSpec& option : kOptions) {
      if (option.name == argument) found = &option;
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

  std::setlocale(LC_ALL, "");
  std::string error;
  auto host =
      zz::TerminalHost::open({.steadyBlink = settings.steady, .toneOutput = nullptr}, error);
  if (!host) {
    std::fprintf(stderr, "zibozabo: %s\n", error.c_str());
    return 2;
  }
  const int status = zz::runZiboZabo(*host);
  const bool ascii = host->asciiGlyphs();
  host.reset();  // the terminal is given back here
  if (ascii) {
    std::fputs(
        "zibozabo: the locale is not UTF-8, so the screen was drawn in plain ASCII; "
        "run it with LANG=C.UTF-8 for the PC's letters and lines.\n",
        stderr);
  }
  return status;
}
