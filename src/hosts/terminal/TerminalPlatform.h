#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/Host.h"
#include "hosts/pc/Opened.h"
#include "hosts/pc/Platform.h"
#include "hosts/terminal/KeyDecoder.h"
#include "hosts/terminal/ScreenRenderer.h"
#include "hosts/terminal/TerminalCapabilities.h"
#include "hosts/terminal/TerminalFeatures.h"
#include "hosts/terminal/TerminalSession.h"

namespace zz {

// The terminal the game was started from, as a platform: draws the screen with ScreenRenderer,
// turns what the terminal sends into keys with KeyDecoder, and sleeps in ppoll on the terminal
// and the signals between them.
class TerminalPlatform : public Platform {
 public:
  struct Options {
    int inputFd = 0;  // the terminal: standard input and output
    int outputFd = 1;
    ColorChoice colors = ColorChoice::Auto;
  };

  // Takes the terminal, as TERM, COLORTERM and the locale describe it.
  static Opened<std::unique_ptr<TerminalPlatform>> open(Options options);
  ~TerminalPlatform() override;

  // True when the locale is not UTF-8 and the screen was drawn in ASCII.
  bool asciiGlyphs() const { return glyphs_ == GlyphSet::Ascii; }
  // What the terminal said of itself when asked at the start.
  const TerminalFeatures& features() const { return features_; }

  Nanos now() override;
  void waitForEvents(Nanos wake, std::vector<PlatformEvent>& events) override;
  Nanos ownWakeNanos(Nanos now) const override;
  void show(const ShownScreen& shown, bool blinkShown) override;
  bool screenOnShow() const override { return renderer_->fits(); }
  bool takesKeys() const override { return renderer_->fits(); }
  bool drawsCursor() const override { return false; }
  void showStatus(const StatusNote& note, Nanos now) override;
  void end(ProgramEnd how, std::string_view message, const Screen& last) override;
  // Where the locale is not UTF-8, how to see the PC's letters and lines.
  std::vector<std::string> closingNotes() const override;

  // A lone Esc is taken as the Esc key when nothing follows it within this time.
  static constexpr Nanos kEscapeWaitNanos = 30'000'000;
  // How long the start waits for the terminal's answers; one that does not answer costs this.
  static constexpr Nanos kProbeTimeoutNanos = 150'000'000;
  // The keyboard protocol's flags taken: escape codes disambiguated (1), the shifted key
  // reported (4, so a layout's shifted digits come right), every key as an escape code (8,
  // so Shift comes with letters and the Caps Lock key is seen).
  static constexpr int kKeyboardProtocolFlags = 1 | 4 | 8;

 private:
  TerminalPlatform(Options options, TerminalCapabilities caps, GlyphSet glyphs, KeyDecoder decoder);

  void write(const std::string& bytes);
  void handleSignal(int signal, std::vector<PlatformEvent>& events);
  void readInput(std::vector<PlatformEvent>& events);
  void deliver(const std::vector<KeyEvent>& keys, std::vector<PlatformEvent>& events);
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
  Nanos escapeDeadline_ = kNever;
  bool ended_ = false;
  // A write to the terminal failed: it is gone, and the next wait ends the run.
  bool terminalGone_ = false;
};

}  // namespace zz
