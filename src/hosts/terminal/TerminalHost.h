#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/Host.h"
#include "hosts/pc/ToneOutput.h"
#include "hosts/pc/HostChores.h"
#include "hosts/terminal/KeyDecoder.h"
#include "hosts/terminal/ScreenRenderer.h"
#include "hosts/terminal/TerminalCapabilities.h"
#include "hosts/terminal/TerminalFeatures.h"
#include "hosts/terminal/TerminalSession.h"

namespace zz {

// The game in the terminal it was started from: draws the screen with ScreenRenderer, turns
// what the terminal sends into keys with KeyDecoder, and sleeps in poll between them.
class TerminalHost : public Host {
 public:
  struct Options {
    bool steadyBlink = false;  // draw blinking cells steady
    int inputFd = 0;           // the terminal: standard input and output
    int outputFd = 1;
    ColorChoice colors = ColorChoice::Auto;
  };

  // Takes the terminal, as TERM, COLORTERM and the locale describe it. Nothing, with one
  // line in `error`, when that cannot be done.
  static std::unique_ptr<TerminalHost> open(Options options, std::string& error);
  ~TerminalHost() override;

  // True when the locale is not UTF-8 and the screen was drawn in ASCII.
  bool asciiGlyphs() const { return glyphs_ == GlyphSet::Ascii; }
  // What the terminal said of itself when asked at the start.
  const TerminalFeatures& features() const { return features_; }
  // Where tones go from now on, and whose housekeeping the wait runs; none: silent.
  void setToneOutput(ToneOutput* output) { chores_.setToneOutput(output); }

  Nanos now() override;
  void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) override;
  void present(const Screen& screen) override;
  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;
  void programEnded(ProgramEnd how, std::string_view message) override;

  // A lone Esc is taken as the Esc key when nothing follows it within this time.
  static constexpr Nanos kEscapeWaitNanos = 30'000'000;
  // How long the start waits for the terminal's answers; one that does not answer costs this.
  static constexpr Nanos kProbeTimeoutNanos = 150'000'000;
  // The keyboard protocol's flags taken: escape codes disambiguated (1), the shifted key
  // reported (4, so a layout's shifted digits come right), every key as an escape code (8,
  // so Shift comes with letters and the Caps Lock key is seen).
  static constexpr int kKeyboardProtocolFlags = 1 | 4 | 8;

 private:
  TerminalHost(Options options, TerminalCapabilities caps, GlyphSet glyphs, KeyDecoder decoder);

  // Redraws the last screen presented, as it stands at `now`.
  void draw(Nanos now);
  // The line under the screen, where the terminal has a row to spare: the keys, the sound, and
  // for a second after a first Ctrl+C how to leave.
  void showStatusLine(Nanos now);
  void handleSignal(int signal);
  void readInput(KeyInput& input, bool& delivered);
  void deliver(const std::vector<KeyEvent>& events, KeyInput& input, bool& delivered);
  void updateSize();

  Options options_;
  TerminalCapabilities caps_;
  GlyphSet glyphs_;
  KeyDecoder decoder_;
  std::unique_ptr<TerminalSession> session_;
  std::unique_ptr<ScreenRenderer> renderer_;
  TerminalFeatures features_{};
  // Keys typed while the start's questions were being answered, for the first wait.
  std::vector<KeyEvent> earlyKeys_;
  HostChores chores_{};
  Screen screen_{};
  Nanos escapeDeadline_ = kNever;
  bool ended_ = false;
  // A write to the terminal failed: it is gone, and the next wait ends the run.
  bool terminalGone_ = false;
};

}  // namespace zz
