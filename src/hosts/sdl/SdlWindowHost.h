#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "console/Host.h"
#include "hosts/pc/ToneOutput.h"
#include "hosts/sdl2/SdlVideoFunctions.h"
#include "hosts/pc/HostChores.h"
#include "hosts/pc/ShownScreen.h"
#include "hosts/pixels/ScreenPicture.h"
#include "hosts/sdl/WindowDrawer.h"
#include "hosts/sdl/WindowSignals.h"

namespace zz {

// The game in a desktop window: the PC's picture at its monitor's 4:3 shape on black, the keys
// of the window's keyboard, SDL loaded when the window opens.
class SdlWindowHost : public Host {
 public:
  // The window's own icon, square: a size desktops scale down well.
  static constexpr int kWindowIconPixels = 64;

  struct Options {
    bool steadyBlink = false;
  };

  // The window, shown; null with `error` saying why in a few words where SDL, its video or a
  // way to draw on it is missing.
  static std::unique_ptr<SdlWindowHost> open(Options options, std::string& error);
  ~SdlWindowHost() override;
  SdlWindowHost(const SdlWindowHost&) = delete;
  SdlWindowHost& operator=(const SdlWindowHost&) = delete;

  // Where the tones go; none by default. It must outlive the host.
  void setToneOutput(ToneOutput* output) { chores_.setToneOutput(output); }

  // What a file dropped on the window becomes: whoever runs the program reads the file at
  // `path` and either offers its lists to the run (true: the wait then throws ListsOffered) or
  // says in `refusal` why not, lines the window shows in a message box. Without one, a drop
  // does nothing.
  using FileDropHandler = std::function<bool(const std::string& path, std::string& refusal)>;
  void setFileDropHandler(FileDropHandler handler) { fileDropHandler_ = std::move(handler); }

  Nanos now() override;
  void wait(Nanos deadline, bool wakeOnKey, KeyInput& input) override;
  void present(const Screen& screen) override;
  void toneStarted(const Tone& tone) override;
  void toneStopped(Nanos at) override;
  void programEnded(ProgramEnd how, std::string_view message) override;

 private:
  SdlWindowHost(Options options, std::unique_ptr<WindowSignals> signals,
                std::shared_ptr<SdlVideoFunctions> sdl);

  // What one event does; sets `delivered` once a key or a break reached the console.
  void handle(const SDL_Event& event, KeyInput& input, bool& delivered, bool& broke);
  void typed(KeyStroke key, KeyInput& input, bool& delivered);
  // Hands a dropped file to the handler; shows its refusal.
  void fileDropped(const char* path);
  void showRefusal(const std::string& refusal);
  void toggleFullscreen();
  // The picture as shown into a PNG file; the title says where for a few seconds.
  void savePicture();
  void setIcon();
  // The title tells what the terminal's status line would: how to leave after a first Ctrl+C,
  // the sound where it is not heard.
  void showTitle(Nanos now);
  // The screen at `now` into the picture where it changed, and onto the window.
  void draw(Nanos now);

  Options options_;
  // Before SDL, and let go after it: the requests to end stay blocked while SDL runs.
  std::unique_ptr<WindowSignals> signals_;
  std::shared_ptr<SdlVideoFunctions> sdl_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowDrawer> drawer_;
  Screen screen_;
  ShownScreen shown_;
  ScreenPicture picture_;
  HostChores chores_{};
  std::string title_;
  std::string pictureNote_;
  Nanos pictureNoteUntil_ = 0;
  // The window was resized, shown again or made anew: its output is to be redrawn.
  bool outputStale_ = true;
  // The key last pressed, whose text SDL sends after the press: the digit row types by it.
  SDL_Scancode pressed_ = SDL_SCANCODE_UNKNOWN;
  FileDropHandler fileDropHandler_;
  // A dropped file's lists were offered: the wait ends by throwing ListsOffered.
  bool listsOffered_ = false;
};

}  // namespace zz
