#pragma once

#include <memory>

#include "hosts/sdl/WindowDrawer.h"
#include "hosts/sdl2/SdlVideoFunctions.h"

namespace zz {

// The picture as a texture the renderer scales onto the whole window at every frame: for video
// drivers that give a window no surface.
class WindowRendererDrawer : public WindowDrawer {
 public:
  // Null where SDL has no renderer or texture for the window.
  static std::unique_ptr<WindowRendererDrawer> create(SdlVideoFunctions& sdl, SDL_Window* window);
  ~WindowRendererDrawer() override;
  WindowRendererDrawer(const WindowRendererDrawer&) = delete;
  WindowRendererDrawer& operator=(const WindowRendererDrawer&) = delete;

  void show(const ScreenPicture& picture, bool whole) override;

 private:
  explicit WindowRendererDrawer(SdlVideoFunctions& sdl) : sdl_(sdl) {}

  SdlVideoFunctions& sdl_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace zz
