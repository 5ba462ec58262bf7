#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>

#include "console/Printable.h"

namespace zz {
namespace {

constexpr const char* kKeys =
    "Keys:\n"
    "  0 to 9            choose on the menu and the help level\n"
    "  letters           type the answer: they come as capitals (the PC's Caps Lock is on,\n"
    "                    and most terminals cannot tell Shift from your own Caps Lock); where\n"
    "                    the terminal reports Shift (kitty, foot, WezTerm...), Shift gives lower\n"
    "                    case and Caps Lock turns the PC's lock off and on\n"
    "  F1 or F11         erase the last letter of the answer\n"
    "  F2 or F12         give the word up\n"
    "  Enter             go on after the rules and the champions table\n"
    "  Ctrl+\\            Ctrl+Break; it and Ctrl+C stop the program during the name entry\n"
    "  Ctrl+C twice      within a second: leave the game, from any screen\n"
    "  F11 or Alt+Enter  in the window: full screen and back\n";

// Each option on one line with its description: only the option and its value's name on the
// left, its exclusions left to the error they raise.
class OneLineFormatter : public CLI::Formatter {
 public:
  OneLineFormatter() { column_width(34); }

  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_type_size() == 0 || option->get_type_name().empty()) return {};
    return " " + option->get_type_name();
  }
};

}  // namespace

std::optional<int> parseCommandLine(int argc, char** argv, AppSettings& settings) {
  CLI::App app("ZIBO-ZABO, the French word game of the 40-column PC, in this terminal or a window.",
               "zibozabo");
  app.formatter(std::make_shared<OneLineFormatter>());
  app.set_help_flag("-h,--help", "show this help and the keys, then leave");
  app.set_version_flag("--version", "zibozabo " ZZ_VERSION, "show the version, then leave");
  app.add_flag("--steady", settings.steady, "draw blinking texts steady");
  app.add_flag("--mute", settings.mute, "start without sound");
  app.add_option("--record-sound", settings.recordSound,
                 "also write the sound to FILE (WAV, 48 kHz)")
      ->type_name("FILE.wav");
  app.add_option("--colors", settings.colors, "the colours sent (auto: as the terminal says)")
      ->check(CLI::IsMember({"truecolor", "256", "16", "auto"}).description(""))
      ->type_name("truecolor|256|16|auto");
  bool window = false;
  bool terminal = false;
  auto* windowFlag =
      app.add_flag("--window", window, "play in a window (default with no terminal)");
  app.add_flag("--terminal", terminal, "play in this terminal")->excludes(windowFlag);
  auto* wordsOption =
      app.add_option("--words", settings.words, "play FILE's word lists, not the built-in ones")
          ->type_name("FILE");
  app.add_option("--check-words", settings.checkWords,
                 "only check FILE: what it holds, or its faults")
      ->type_name("FILE")
      ->excludes(wordsOption);
  app.footer(kKeys);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error);
    // The error quotes what was typed, which may hold anything.
    std::fprintf(stderr, "zibozabo: %s (see zibozabo --help)\n", printable(error.what()).c_str());
    return 2;
  }
  settings.host = window ? "window" : terminal ? "terminal" : "";
  return std::nullopt;
}

}  // namespace zz
