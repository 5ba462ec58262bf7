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

  WindowSize outputSize() override;
  void show(const ScreenPicture& picture, bool whole, const OutputOverlay* overlay) override;

 private:
  explicit WindowRendererDrawer(SdlVideoFunctions& sdl) : sdl_(sdl) {}

  SdlVideoFunctions& sdl_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // The overlay's, made again when its size changes.
  SDL_Texture* overlayTexture_ = nullptr;
  int overlayWidth_ = 0;
  int overlayHeight_ = 0;
};

}  // namespace zz
