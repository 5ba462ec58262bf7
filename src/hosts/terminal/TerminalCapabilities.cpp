#include "hosts/terminal/TerminalCapabilities.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace zz {
namespace {

std::string stringCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

std::string expand(const std::string& format, int value) {
  if (format.empty()) return {};
  const char* text = tiparm(format.c_str(), value);
  return text != nullptr ? text : std::string();
}

std::string trueColor(int plane, Rgb rgb) {
  return "\x1b[" + std::to_string(plane) + ";2;" + std::to_string(rgb.red) + ";" +
         std::to_string(rgb.green) + ";" + std::to_string(rgb.blue) + "m";
}

}  // namespace

std::optional<TerminalCapabilities> TerminalCapabilities::load(const std::string& termName,
                                                               std::string_view colorTerm,
                                                               std::string& error) {
  int status = 0;
  if (termName.empty() || setupterm(termName.c_str(), -1, &status) != OK) {
    error = "unknown terminal type '" + termName + "' (no terminfo entry)";
    return std::nullopt;
  }
  TerminalCapabilities caps;
  caps.cursorAddress = stringCapability("cup");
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
  if (caps.defaultCursor.empty()) caps.defaultCursor = expand(setShape, 0);

  const int colors = tigetnum("colors");
  const bool rgbFlag = tigetflag("RGB") > 0 || tigetnum("RGB") > 0;
  const std::string setForeground = stringCapability("setaf");
  const std::string setBackground = stringCapability("setab");
  if (colorTerm == "truecolor" || colorTerm == "24bit" || rgbFlag) {
    caps.colorMode = ColorMode::TrueColor;
  } else if (colors >= 256) {
    caps.colorMode = ColorMode::Indexed256;
  } else {
    caps.colorMode = ColorMode::Ansi16;
  }
  for (int pc = 0; pc < 16; ++pc) {
    std::string fg;
    std::string bg;
    switch (caps.colorMode) {
      case ColorMode::TrueColor:
        fg = trueColor(38, pcColorRgb(pc));
        bg = trueColor(48, pcColorRgb(pc));
        break;
      case ColorMode::Indexed256:
        fg = expand(setForeground, nearestIndexed256(pcColorRgb(pc)));
        bg = expand(setBackground, nearestIndexed256(pcColorRgb(pc)));
        break;
      case ColorMode::Ansi16:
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
    caps.foreground[static_cast<std::size_t>(pc)] = fg;
    if (pc < 8) caps.background[static_cast<std::size_t>(pc)] = bg;
  }
  del_curterm(cur_term);
  if (caps.cursorAddress.empty() || caps.clearScreen.empty()) {
    error = "terminal '" + termName + "' cannot place the cursor";
    return std::nullopt;
  }
  return caps;
}

void TerminalCapabilities::moveTo(std::string& out, int row, int column) const {
  const char* text = tiparm(cursorAddress.c_str(), row, column);
  if (text != nullptr) out += text;
}

}  // namespace zz
