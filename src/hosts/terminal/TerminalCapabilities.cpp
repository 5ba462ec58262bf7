/*
 * Turns a terminfo entry into plain strings that drawing code can append to its output. load looks
 * the entry up, copies each capability without its padding, frees the entry, and then has
 * useColors fill the colour tables. An absent capability becomes an empty string, which expands to
 * nothing, so optional features drop out without special cases. useColors can run again later,
 * because the hints and colour templates it works from stay in the struct.
 */
#include "hosts/terminal/TerminalCapabilities.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <cctype>

namespace zz {
namespace {

// tigetstr gives null for a capability the entry lacks and -1 for a name that is no string
// capability; both become an empty string. The result is a copy, so it outlives the entry.
std::string stringCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return withoutPadding(value);
}

std::string expand(const std::string& format, int value) {
  std::string out;
  TerminalCapabilities::appendExpanded(out, format, value);
  return out;
}

// Written as is rather than through setaf: an entry of 8 colours would spoil an index above 7
// when the player asks for 256 colours.
std::string indexed256(int plane, int index) {
  return "\x1b[" + std::to_string(plane) + ";5;" + std::to_string(index) + "m";
}

std::string trueColor(int plane, Rgb rgb) {
  return "\x1b[" + std::to_string(plane) + ";2;" + std::to_string(rgb.red) + ";" +
         std::to_string(rgb.green) + ";" + std::to_string(rgb.blue) + "m";
}

// Whether `text` holds a padding delay, its digits (with a decimal), `*` and `/` from `at`
// on, up to the closing `>`; its length when it does.
std::size_t paddingLength(std::string_view text, std::size_t at) {
  if (text.substr(at, 2) != "$<") return 0;
  for (std::size_t end = at + 2; end < text.size(); ++end) {
    const char c = text[end];
    // The length counts both ends: `$<5>` gives 4. An empty `$<>` gives 0 and so stays in the
    // text, as does a delay that is never closed.
    if (c == '>') return end > at + 2 ? end - at + 1 : 0;
    if (std::isdigit(static_cast<unsigned char>(c)) == 0 && c != '.' && c != '*' && c != '/') {
      return 0;
    }
  }
  return 0;
}

}  // namespace

std::string withoutPadding(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t padding = paddingLength(text, at);
    if (padding > 0) {
      at += padding;
    } else {
      out += text[at++];
    }
  }
  return out;
}

Opened<TerminalCapabilities> TerminalCapabilities::load(const std::string& termName,
                                                        std::string_view colorTerm) {
  int status = 0;
  // With a status pointer setupterm reports an error by its return value; given null it would
  // print a message and exit the program.
  if (termName.empty() || setupterm(termName.c_str(), -1, &status) != OK) {
    return OpenFailure{"unknown terminal type '" + termName + "' (no terminfo entry)"};
  }
  TerminalCapabilities caps;
  caps.cursorAddress = stringCapability("cup");
  caps.cursorForward = stringCapability("cuf");
  caps.cursorBackward = stringCapability("cub");
  caps.cursorDown = stringCapability("cud");
  caps.cursorUp = stringCapability("cuu");
  caps.columnAddress = stringCapability("hpa");
  // Without bce the erased cells may not take the pen's background, so ech is left empty there.
  if (tigetflag("bce") > 0) caps.eraseCharacters = stringCapability("ech");
  caps.clearScreen = stringCapability("clear");
  caps.resetAttributes = stringCapability("sgr0");
  caps.hideCursor = stringCapability("civis");
  caps.showCursor = stringCapability("cnorm");
  caps.enterAltScreen = stringCapability("smcup");
  caps.exitAltScreen = stringCapability("rmcup");
  const std::string setShape = stringCapability("Ss");
  caps.underlineCursor = expand(setShape, 3);
  caps.blockCursor = expand(setShape, 1);
  caps.defaultCursor = stringCapability("Se");
  // Without Se, parameter 0 of Ss stands in; if Ss is missing too, this stays empty.
  if (caps.defaultCursor.empty()) caps.defaultCursor = expand(setShape, 0);
  caps.setForeground = stringCapability("setaf");
  caps.setBackground = stringCapability("setab");
  // tigetnum gives a negative number when the capability is absent, which fails every `>=` test
  // made on the colour count.
  caps.colorHints = {.terminfoColors = tigetnum("colors"),
                     .terminfoRgb = tigetflag("RGB") > 0 || tigetnum("RGB") > 0,
                     .colorTermTrueColor = colorTerm == "truecolor" || colorTerm == "24bit"};
  // Frees the entry, so each lookup has to come before this line. The check for required
  // capabilities comes after it, so that failure frees the entry too.
  del_curterm(cur_term);
  if (caps.cursorAddress.empty() || caps.clearScreen.empty()) {
    return OpenFailure{"terminal '" + termName + "' cannot place the cursor"};
  }
  // No answers from the terminal itself are used here, hence the empty features.
  caps.useColors(chooseColorMode(ColorChoice::Auto, {}, caps.colorHints));
  return caps;
}

void TerminalCapabilities::useColors(ColorMode mode) {
  colorMode = mode;
  const int colors = colorHints.terminfoColors;
  for (int pc = 0; pc < 16; ++pc) {
    // Both start empty for each colour, so a sequence from an earlier mode cannot survive a change
    // of mode.
    std::string fg;
    std::string bg;
    switch (mode) {
      case ColorMode::TrueColor:
        fg = trueColor(38, pcColorRgb(pc));
        bg = trueColor(48, pcColorRgb(pc));
        break;
      case ColorMode::Indexed256:
        fg = indexed256(38, nearestIndexed256(pcColorRgb(pc)));
        bg = indexed256(48, nearestIndexed256(pcColorRgb(pc)));
        break;
      case ColorMode::Ansi16:
        // PC colour 12 is ANSI 9: with 16 colours setaf gets 9, with 8 colours the code is 90 + 9
        // - 8 = 91. With any other count below 16 a bright foreground stays empty.
        if (colors >= 16 || ansiColor(pc) < 8) {
          fg = expand(setForeground, ansiColor(pc));
        } else if (colors == 8) {
          // Eight-colour entries know no bright colours, but their terminals take the
          // aixterm codes; bold would change the letters' weight.
          fg = "\x1b[" + std::to_string(90 + ansiColor(pc) - 8) + "m";
        }
        bg = expand(setBackground, ansiColor(pc));
        break;
    }
    foreground[static_cast<std::size_t>(pc)] = fg;
    // The background table has only eight slots, for PC colours 0 to 7.
    if (pc < 8) background[static_cast<std::size_t>(pc)] = bg;
  }
}

void TerminalCapabilities::moveTo(std::string& out, int row, int column) const {
  // cup takes the row first. tiparm returns a buffer that its next call may overwrite, so the text
  // is appended at once.
  const char* text = tiparm(cursorAddress.c_str(), row, column);
  if (text != nullptr) out += text;
}

void TerminalCapabilities::appendExpanded(std::string& out, const std::string& format, int value) {
  if (format.empty()) return;
  const char* text = tiparm(format.c_str(), value);
  if (text != nullptr) out += text;
}

}  // namespace zz
