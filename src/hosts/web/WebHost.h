#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/Host.h"
#include "hosts/pc/ToneOutput.h"
#include "hosts/pc/HostChores.h"
#include "hosts/pc/ShownScreen.h"
#include "hosts/pixels/ScreenPicture.h"
#include "hosts/web/WebKeys.h"

namespace zz {

// The game in a web page: the PC's picture on the page's 320x200 canvas, which the page
// scales to the 4:3 shape of the PC's monitor, and the keys of the page's keyboard. The game
// runs on the page's only thread; its waits hand the browser its event loop.
class WebHost : public Host {
 public:
  // Where the tones go; none by default. It must outlive the host.
  void setToneOutput(ToneOutput* output) { chores_.setToneOutput(output); }

  // A key pressed in the page, from its event handler (which runs while the game sleeps):
  // kept for the game's wait. Returns whether the browser's own action is to be prevented.
  bool keyDown(std::string_view key, WebModifiers modifiers, char digitRow, char32_t unshifted);
  // What a word file the page hands over becomes (opened with the page's button, or carried
  // in its address): whoever runs the program offers its lists to the run and returns no
  // lines, or returns the refusal's lines.
  using WordFileHandler = std::function<std::vector<std::string>(
      std::span<const std::uint8_t> bytes, std::string_view name)>;
  void setWordFileHandler(WordFileHandler handler) { wordFileHandler_ = std::move(handler); }
  // A word file from the page, from its event handler, with its name as the page has it: the
  // refusal as lines of text, or nothing, and then the game's wait ends by throwing
  // ListsOffered once the page wakes it.
  std::string wordFileGiven(std::span<const std::uint8_t> bytes, std::string_view name);
  // The screen last presented, as the game made it (blinking cells in both phases).
  const Screen& screen() const { return screen_; }
  // For the page's hook: how the game kept pace and what its keyboard took.
  int tonesStarted() const { return tonesStarted_; }
  Nanos lastToneEndNanos() const { return lastToneEndNanos_; }
  int keysKept() const { return keysKept_; }

  Nanos now() override;
  void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) override;
  void present(const Screen& screen) override;
  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;
  void programEnded(ProgramEnd how, std::string_view message) override;

 private:
  // The screen at `now` onto the canvas where it changed.
  void draw(Nanos now);

  Screen screen_{};
  ShownScreen shown_{};
  ScreenPicture picture_{};
  HostChores chores_{};
  // Keys the page gave that the game has not had yet: no more than its keyboard holds, so
  // nothing piles up while the game is busy.
  std::deque<WebKey> pending_;
  std::array<std::uint8_t, kScreenPixels * 4> rgba_{};
  int tonesStarted_ = 0;
  Nanos lastToneEndNanos_ = 0;
  int keysKept_ = 0;  // keys the game's keyboard took, of those the page gave
  WordFileHandler wordFileHandler_;
  // The game has waited: lists offered since start again. Before, the run starts on them.
  bool running_ = false;
  bool listsOffered_ = false;
};

}  // namespace zz
