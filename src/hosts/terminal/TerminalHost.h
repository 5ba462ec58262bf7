#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/Host.h"
#include "hosts/ToneOutput.h"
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
    TerminalFeatures features{};  // what the terminal said of itself when asked
  };

  // Takes the terminal, as TERM, COLORTERM and the locale describe it. Nothing, with one
  // line in `error`, when that cannot be done.
  static std::unique_ptr<TerminalHost> open(Options options, std::string& error);
  ~TerminalHost() override;

  // True when the locale is not UTF-8 and the screen was drawn in ASCII.
  bool asciiGlyphs() const { return glyphs_ == GlyphSet::Ascii; }
  // The line under the screen, where the terminal has a row to spare (code page 437).
  void setStatusLine(std::string cp437Text);
  // Where tones go from now on, and whose housekeeping the wait runs; none: silent.
  void setToneOutput(ToneOutput* output) { toneOutput_ = output; }

  Nanos now() override;
  void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) override;
  void present(const Screen& screen) override;
  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;
  void programEnded(ProgramEnd how, std::string_view message) override;

  // A lone Esc is taken as the Esc key when nothing follows it within this time.
  static constexpr Nanos kEscapeWaitNanos = 30'000'000;

 private:
  TerminalHost(Options options, TerminalCapabilities caps, GlyphSet glyphs, KeyDecoder decoder);

  // Redraws the last screen presented, as it stands at `now`.
  void draw(Nanos now);
  void handleSignal(int signal);
  void readInput(KeyInput& input, bool& delivered);
  void deliver(const std::vector<KeyEvent>& events, KeyInput& input, bool& delivered);
  void updateSize();

  Options options_;
  ToneOutput* toneOutput_ = nullptr;
  TerminalCapabilities caps_;
  GlyphSet glyphs_;
  KeyDecoder decoder_;
  std::unique_ptr<TerminalSession> session_;
  std::unique_ptr<ScreenRenderer> renderer_;
  Screen screen_{};
  Nanos escapeDeadline_ = kNever;
  bool drawnBlinkShown_ = true;
  bool ended_ = false;
  // A write to the terminal failed: it is gone, and the next wait ends the run.
  bool terminalGone_ = false;
};

}  // namespace zz
