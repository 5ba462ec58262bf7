#include "hosts/terminal/TerminalProbe.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zz {
namespace {

constexpr std::string_view kStringTerminator = "\x1b\\";

// The colour set for the true-colour question, as the terminal may spell it back.
constexpr std::string_view kProbeColorColons = "1:2:3";
constexpr std::string_view kProbeColorSemicolons = "1;2;3";

// The terminals, named by XTVERSION, that draw DEC double-width lines.
constexpr std::array<std::string_view, 4> kDoubleWidthTerminals{"xterm", "wezterm", "mlterm",
                                                                "konsole"};

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// A string's body: after its introducer's `prefix`, before its terminator (ST or BEL).
std::string_view body(std::string_view reply, std::string_view prefix) {
  std::string_view rest = reply.substr(prefix.size());
  if (rest.ends_with(kStringTerminator)) {
    rest.remove_suffix(kStringTerminator.size());
  } else if (!rest.empty()) {
    rest.remove_suffix(1);  // BEL, or the 8-bit ST
  }
  return rest;
}

}  // namespace

std::string terminalProbeQuestions() {
  std::string out;
  out += "\x1b[?u";              // the keyboard protocol's flags
  out += "\x1b[>q";              // XTVERSION
  out += "\x1b[38;2;1;2;3m";     // an RGB colour...
  out += "\x1bP$qm\x1b\\";       // ...asked back (DECRQSS)
  out += "\x1b[m";               // and reset
  out += "\x1bP+q524742\x1b\\";  // XTGETTCAP RGB
  out += "\x1bP+q5463\x1b\\";    // XTGETTCAP Tc
  out += "\x1b]4;6;?\x07";       // palette colour 6
  out += "\x1b[c";               // primary device attributes
  return out;
}

bool endsTerminalProbe(std::string_view reply) {
  return startsWith(reply, "\x1b[?") && reply.ends_with('c');
}

TerminalFeatures terminalFeatures(const std::vector<std::string>& replies,
                                  bool konsoleEnvironment) {
  TerminalFeatures features;
  for (const std::string& reply : replies) {
    if (endsTerminalProbe(reply)) {
      features.answered = true;
    } else if (startsWith(reply, "\x1b[?") && reply.ends_with('u')) {
      features.keyboardProtocol = true;
    } else if (startsWith(reply, "\x1bP>|")) {
      features.version = std::string(body(reply, "\x1bP>|"));
    } else if (startsWith(reply, "\x1bP1$r")) {
      const std::string_view setting = body(reply, "\x1bP1$r");
      if (setting.find(kProbeColorColons) != std::string_view::npos ||
          setting.find(kProbeColorSemicolons) != std::string_view::npos) {
        features.trueColor = true;
      }
    } else if (startsWith(reply, "\x1bP1+r524742") || startsWith(reply, "\x1bP1+r5463")) {
      features.trueColor = true;
    } else if (startsWith(reply, "\x1b]4;6;rgb:")) {
      features.paletteSettable = true;
    }
  }
  if (!features.version.empty()) {
    features.doubleWidthLines = std::any_of(
        kDoubleWidthTerminals.begin(), kDoubleWidthTerminals.end(),
        [&](std::string_view name) { return startsWithIgnoringCase(features.version, name); });
  } else {
    features.doubleWidthLines = features.answered && konsoleEnvironment;
  }
  return features;
}

}  // namespace zz
