#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "hosts/sdl/PictureScaler.h"
#include "hosts/sdl/WindowDrawer.h"
#include "hosts/sdl2/SdlVideoFunctions.h"

namespace zz {

// The picture scaled here into the window's own surface, and only the rectangle that changed
// sent to the display: a frame costs what changed, not the window's size.
class WindowSurfaceDrawer : public WindowDrawer {
 public:
  // Null where SDL gives the window no surface (a video driver with none).
  static std::unique_ptr<WindowSurfaceDrawer> create(SdlVideoFunctions& sdl, SDL_Window* window);

  WindowSize outputSize() override;
  void show(const ScreenPicture& picture, bool whole, const OutputOverlay* overlay) override;

 private:
  WindowSurfaceDrawer(SdlVideoFunctions& sdl, SDL_Window* window) : sdl_(sdl), window_(window) {}

  // The picture's `area` into the surface at `out`, in the surface's pixel format.
  void drawArea(SDL_Surface& surface, const ScreenPicture& picture, PixelArea area, OutputRect out);
  // The overlay into the surface, as much of it as the surface holds; the rectangle drawn.
  SDL_Rect drawOverlay(SDL_Surface& surface, const OutputOverlay& overlay);

  SdlVideoFunctions& sdl_;
  SDL_Window* window_ = nullptr;
  PictureScaler scaler_;
  // The scaled area before SDL converts it, for surfaces of a format other than 32-bit RGB.
  std::vector<std::uint32_t> scaled_;
};

}  // namespace zz
