#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Host.h"
#include "hosts/pc/Opened.h"
#include "hosts/pc/Platform.h"
#include "hosts/pixels/ScreenPicture.h"
#include "hosts/sdl/RefusalBox.h"
#include "hosts/sdl/WindowDrawer.h"
#include "hosts/sdl/WindowSignals.h"
#include "hosts/sdl2/SdlVideoFunctions.h"

namespace zz {

// A desktop window as a platform: the PC's picture at its monitor's 4:3 shape on black, the
// keys of the window's keyboard, SDL loaded when the window opens, and SDL's event queue to
// sleep in.
class WindowPlatform : public Platform {
 public:
  // The window's own icon, square: a size desktops scale down well.
  static constexpr int kWindowIconPixels = 64;

  // The window, shown, where SDL, its video and a way to draw on it are there.
  static Opened<std::unique_ptr<WindowPlatform>> open();
  ~WindowPlatform() override;
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  Nanos now() override;
  void waitForEvents(Nanos wake, std::vector<PlatformEvent>& events) override;
  Nanos ownWakeNanos(Nanos now) const override;
  void show(const ShownScreen& shown, bool blinkShown) override;
  bool drawsCursor() const override { return true; }
  // The title tells what the terminal's status line would: how to leave after a first
  // Ctrl+C, where a picture went, the sound where it is not heard.
  void showStatus(const StatusNote& note, Nanos now) override;
  // In a box over the picture, until Esc, Enter or a click closes it (that key goes no
  // further); the game goes on beneath it, its keys and every way out as ever.
  void showRefusal(const std::vector<std::string>& lines) override;
  // A fatal stop's message stays on the window until the player closes it or presses a key.
  void end(ProgramEnd how, std::string_view message, const Screen& last) override;

 private:
  WindowPlatform(std::unique_ptr<WindowSignals> signals, std::shared_ptr<SdlVideoFunctions> sdl);

  // What one event brings; false once the window closed.
  bool handle(const SDL_Event& event, std::vector<PlatformEvent>& events);
  void keyDown(const SDL_KeyboardEvent& key, std::vector<PlatformEvent>& events);
  void closeRefusal();
  void toggleFullscreen();
  // The picture as shown into a PNG file; the title says where for a few seconds.
  void savePicture();
  void setIcon();
  // The picture onto the window, where it changed or where the window lost it.
  void showPicture();

  // Before SDL, and let go after it: the requests to end stay blocked while SDL runs.
  std::unique_ptr<WindowSignals> signals_;
  std::shared_ptr<SdlVideoFunctions> sdl_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowDrawer> drawer_;
  ScreenPicture picture_;
  std::optional<RefusalBox> refusal_;
  SDL_Keycode closedBy_ = SDLK_UNKNOWN;  // the key that closed the box, while it is held
  std::string title_;
  std::string pictureNote_;
  Nanos pictureNoteUntil_ = 0;
  // The window was resized, shown again or made anew: its output is to be redrawn.
  bool outputStale_ = true;
  // The key last pressed, whose text SDL sends after the press: the digit row types by it.
  SDL_Scancode pressed_ = SDL_SCANCODE_UNKNOWN;
};

}  // namespace zz
