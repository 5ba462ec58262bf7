#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/pc/Platform.h"
#include "hosts/pc/ScreenReading.h"
#include "hosts/pixels/ScreenPicture.h"
#include "hosts/web/WebKeys.h"

namespace zz {

// A web page as a platform: the PC's picture on the page's 320x200 canvas, which the page
// scales to the 4:3 shape of the PC's monitor, and the keys of the page's keyboard. The game
// runs on the page's only thread; its waits hand the browser its event loop.
class PagePlatform : public Platform {
 public:
  // A key pressed in the page, from its event handler (which runs while the game sleeps):
  // kept for the game's wait. Returns whether the browser's own action is to be prevented.
  bool keyDown(std::string_view key, WebModifiers modifiers, char digitRow, char32_t unshifted);

  // What a word file the page hands over becomes (opened with the page's button, or carried
  // in its address): its lists offered to the run with the notes on them, or the refusal's
  // lines.
  struct WordFileLines {
    std::vector<std::string> refusal;
    std::vector<std::string> notes;
  };
  using WordFileHandler =
      std::function<WordFileLines(std::span<const std::uint8_t> bytes, std::string_view name)>;
  void setWordFileHandler(WordFileHandler handler) { wordFileHandler_ = std::move(handler); }
  // A word file from the page, from its event handler, with its name as the page has it: the
  // refusal as lines of text, or nothing, and then the game's wait ends by throwing
  // ListsOffered once the page wakes it. Before the game's first wait the run simply starts on
  // the lists.
  std::string wordFileGiven(std::span<const std::uint8_t> bytes, std::string_view name);
  // The notes on the last word file taken (the encoding it was read in, words given twice), as
  // lines of text; nothing after a refusal.
  const std::string& wordFileNotes() const { return wordFileNotes_; }

  Nanos now() override;
  void waitForEvents(Nanos wake, std::vector<PlatformEvent>& events) override;
  void waitingForKeyOnly() override;
  void screenSettled(const ShownScreen& shown) override;
  void show(const ShownScreen& shown, bool blinkShown) override;
  // A hidden tab wakes the game for no blink phase; the page wakes it once it shows again.
  bool screenOnShow() const override;
  bool drawsCursor() const override { return true; }
  // The page's timer swaps the blinking cells' rectangle while the game sleeps.
  bool holdsBlink() const override { return true; }
  void holdBlink(const ShownScreen& shown, bool blinkShown, const ShownScreen& other) override;
  // The page has no room for a note: its own buttons tell the sound.
  void showStatus(const StatusNote& /*note*/, Nanos /*now*/) override {}
  // The last screen stays on the canvas; a fatal stop's message is on it.
  void end(ProgramEnd how, std::string_view message, const Screen& last) override;

 private:
  // Writes `pixels`' rectangle `area` into the RGBA picture `rgba`.
  static void toRgba(const std::array<std::uint32_t, kScreenPixels>& pixels, PixelArea area,
                     std::array<std::uint8_t, kScreenPixels * 4>& rgba);

  ScreenPicture picture_{};
  // The canvas's screen for a screen reader, read as it settles.
  ScreenReading reading_{};
  // Keys the page gave that the game has not had yet: no more than its keyboard holds, so
  // nothing piles up while the game is busy.
  std::deque<WebKey> pending_;
  // The picture as the canvas takes it, RGBA.
  std::array<std::uint8_t, kScreenPixels * 4> rgba_{};
  // The frame on show in its other blink phase, for the page to swap in, within `held_` alone;
  // `heldShown_` is the phase of the one on show.
  std::array<std::uint32_t, kScreenPixels> otherPixels_{};
  std::array<std::uint8_t, kScreenPixels * 4> otherRgba_{};
  PixelArea held_{};
  bool heldShown_ = true;
  WordFileHandler wordFileHandler_;
  std::string wordFileNotes_;
  // The game has waited: lists offered since start again. Before, the run starts on them.
  bool running_ = false;
  bool listsOffered_ = false;
  // The cursor as the page was last told of it.
  bool cursorShown_ = false;
};

}  // namespace zz
