/*
 * Turns argv into an AppSettings in two passes. The loop over the arguments only notes which
 * options were given and their values; the checks and the writes to the settings come after it.
 * One table, kOptions, drives the lookup, the help and the messages, and the per-option arrays are
 * indexed by OptionId. The settings change only when parseCommandLine returns nullopt, so a run
 * that ends in help, version or a usage error leaves them as they were.
 */
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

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

// Ten options do not need a parser library: this one is a table, read once, which also writes
// the help. The C++ streams such a library brings would be most of the program's memory in a
// silent game.
enum class OptionId : std::uint8_t {
  // Each value is also a row number in kOptions and an index into `given` and `values`, so a new
  // option goes at the same place in both lists.
  Help,
  Version,
  Steady,
  Mute,
  RecordSound,
  Colors,
  Window,
  Terminal,
  Words,
  CheckWords
};

struct OptionSpec {
  OptionId id;
  // The long name stands last, because longName takes what follows the last comma. No space may
  // follow a comma: findOption compares the pieces exactly.
  std::string_view names;      // as the help shows them, comma-separated
  std::string_view valueName;  // empty for a flag
  std::string_view description;
};

// Rows stand in OptionId order, which is also the order the help prints them in.
constexpr std::array<OptionSpec, 10> kOptions{{
    {OptionId::Help, "-h,--help", "", "show this help and the keys, then leave"},
    {OptionId::Version, "--version", "", "show the version, then leave"},
    {OptionId::Steady, "--steady", "", "draw blinking texts steady"},
    {OptionId::Mute, "--mute", "", "start without sound"},
    {OptionId::RecordSound, "--record-sound", "FILE.wav",
     "also write the sound to FILE (WAV, 48 kHz)"},
    {OptionId::Colors, "--colors", "truecolor|256|16|auto",
     "the colours sent (auto: as the terminal says)"},
    {OptionId::Window, "--window", "", "play in a window (default with no terminal)"},
    {OptionId::Terminal, "--terminal", "", "play in this terminal"},
    {OptionId::Words, "--words", "FILE", "play FILE's word lists, not the built-in ones"},
    {OptionId::CheckWords, "--check-words", "FILE",
     "only check FILE: what it holds, or its faults"},
}};

// Options that cannot be given together, the first named first.
constexpr std::array<std::array<OptionId, 2>, 2> kExclusive{{
    {OptionId::Window, OptionId::Terminal},
    {OptionId::Words, OptionId::CheckWords},
}};

// The accepted values are spelled out again in the --colors row and in its error message: change
// all three together.
constexpr std::array<std::string_view, 4> kColorModes{"truecolor", "256", "16", "auto"};
// Wide enough for the longest left part, that of --colors, which takes 32 characters.
constexpr std::size_t kDescriptionColumn = 34;

// Compares the name with each comma-separated piece in turn: for "-h,--help" it tries "-h", drops
// three characters, then tries "--help". The pointer is into the static table, so it stays valid;
// null means no such option.
const OptionSpec* findOption(std::string_view name) {
  for (const OptionSpec& option : kOptions) {
    std::string_view names = option.names;
    while (!names.empty()) {
      const std::size_t comma = names.find(',');
      if (names.substr(0, comma) == name) return &option;
      names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
    }
  }
  return nullptr;
}

// The long name, for messages.
std::string_view longName(OptionId id) {
  std::string_view names = kOptions[static_cast<std::size_t>(id)].names;
  // With no comma rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned.
  return names.substr(names.rfind(',') + 1);
}

std::string helpText() {
  std::string text =
      "ZIBO-ZABO, the French word game of the 40-column PC, in this terminal or a window.\n"
      "Usage: zibozabo [OPTIONS]\n\nOptions:\n";
  for (const OptionSpec& option : kOptions) {
    std::string left = "  ";
    left += option.names;
    if (!option.valueName.empty()) {
      left += ' ';
      left += option.valueName;
    }
    // At least one space follows the left part, even one that reaches the column: "  -h,--help" is
    // padded from 11 characters to 34.
    left.resize(std::max(left.size() + 1, kDescriptionColumn), ' ');
    text += left;
    text += option.description;
    text += '\n';
  }
  text += '\n';
  text += kKeys;
  text += '\n';
  return text;
}

// The message quotes what was typed, which may hold anything.
int usageError(const std::string& message) {
  std::fprintf(stderr, "zibozabo: %s (see zibozabo --help)\n", printable(message).c_str());
  return 2;
}

}  // namespace

std::optional<int> parseCommandLine(int argc, char** argv, AppSettings& settings) {
  std::array<bool, kOptions.size()> given{};
  std::array<std::string, kOptions.size()> values;
  std::string unexpected;  // the arguments no option takes, as one list
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // An empty argument or a lone "-" is no option; testing the size first also keeps argument[0]
    // off an empty view.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      unexpected += unexpected.empty() ? "" : " ";
      unexpected += argument;
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Only a long option is split at "=", and at the first one: "--words=a=b" gives the value
    // "a=b", while "-h=x" is looked up whole and not found. With no "=", npos makes substr take
    // the whole argument.
    const std::size_t equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
    const OptionSpec* option = findOption(argument.substr(0, equals));
    if (option == nullptr) {
      // Kept for later instead of refused here, so that --help or --version elsewhere on the line
      // is still answered.
      unexpected += unexpected.empty() ? "" : " ";
      unexpected += argument;
      continue;
    }
    const auto index = static_cast<std::size_t>(option->id);
    const std::string_view name = longName(option->id);
    // A flag may be repeated without harm; an option with a value may not, as the two values could
    // differ.
    if (option->valueName.empty()) {
      if (equals != argument.npos) return usageError(std::string(name) + " takes no value");
      given[index] = true;
      continue;
    }
    if (given[index]) return usageError(std::string(name) + " is given more than once");
    // A separate value may not begin with "-", except "-" alone, so "--words --help" is a usage
    // error rather than a file named "--help". A file whose name begins with a dash needs the "="
    // form.
    if (equals != argument.npos) {
      values[index] = argument.substr(equals + 1);
    } else if (i + 1 < argc && (argv[i + 1][0] != '-' || argv[i + 1][1] == '\0')) {
      values[index] = argv[++i];
    } else {
      return usageError(std::string(name) + " needs its " + std::string(option->valueName));
    }
    given[index] = true;
  }
  // Help wins over version, and both win over stray arguments, exclusive options and a bad colour.
  // Errors returned inside the loop come before either.
  if (given[static_cast<std::size_t>(OptionId::Help)]) {
    std::fputs(helpText().c_str(), stdout);
    return 0;
  }
  if (given[static_cast<std::size_t>(OptionId::Version)]) {
    std::puts("zibozabo " ZZ_VERSION);
    return 0;
  }
  if (!unexpected.empty()) {
    return usageError("the following argument was not expected: " + unexpected);
  }
  for (const auto& [first, second] : kExclusive) {
    if (given[static_cast<std::size_t>(first)] && given[static_cast<std::size_t>(second)]) {
      return usageError(std::string(longName(first)) + " excludes " +
                        std::string(longName(second)));
    }
  }
  const auto valueOf = [&values](OptionId id) -> std::string& {
    return values[static_cast<std::size_t>(id)];
  };
  // The last check that can fail; it must stay ahead of every write to the settings.
  if (given[static_cast<std::size_t>(OptionId::Colors)]) {
    const std::string& colors = valueOf(OptionId::Colors);
    bool known = false;
    for (std::string_view mode : kColorModes) known = known || colors == mode;
    if (!known) return usageError("--colors: " + colors + " not in {truecolor,256,16,auto}");
    settings.colors = colors;
  }
  const auto flag = [&given](OptionId id) { return given[static_cast<std::size_t>(id)]; };
  // What is not given keeps the value the caller set.
  if (flag(OptionId::Steady)) settings.steady = true;
  if (flag(OptionId::Mute)) settings.mute = true;
  if (flag(OptionId::RecordSound)) settings.recordSound = valueOf(OptionId::RecordSound);
  if (flag(OptionId::Words)) settings.words = valueOf(OptionId::Words);
  if (flag(OptionId::CheckWords)) settings.checkWords = valueOf(OptionId::CheckWords);
  // At most one of these two holds after the kExclusive check, so their order does not matter.
  if (flag(OptionId::Window)) settings.host = "window";
  if (flag(OptionId::Terminal)) settings.host = "terminal";
  return std::nullopt;
}

}  // namespace zz
