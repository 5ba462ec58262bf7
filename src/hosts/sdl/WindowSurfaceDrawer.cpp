#include "hosts/sdl/WindowSurfaceDrawer.h"

namespace zz {

std::unique_ptr<WindowSurfaceDrawer> WindowSurfaceDrawer::create(SdlVideoFunctions& sdl,
                                                                 SDL_Window* window) {
  if (sdl.getWindowSurface(window) == nullptr) return nullptr;
  return std::unique_ptr<WindowSurfaceDrawer>(new WindowSurfaceDrawer(sdl, window));
}

void WindowSurfaceDrawer::show(const ScreenPicture& picture, bool whole) {
  // Asked for at every frame: SDL makes the surface anew once the window's size changed.
  SDL_Surface* surface = sdl_.getWindowSurface(window_);
  if (surface == nullptr) return;
  scaler_.setPlace(pictureRect(surface->w, surface->h));
  const PixelArea area =
      whole ? PixelArea{0, 0, kScreenWidthPixels, kScreenHeightPixels} : picture.changedArea();
  const OutputRect out = scaler_.outputArea(area);
  // The margins black, as the PC's border.
  if (whole) sdl_.fillRect(surface, nullptr, sdl_.mapRgb(surface->format, 0, 0, 0));
  if (out.width > 0) drawArea(*surface, picture, area, out);
  const SDL_Rect sent = whole ? SDL_Rect{0, 0, surface->w, surface->h}
                              : SDL_Rect{out.x, out.y, out.width, out.height};
  if (sent.w > 0 && sent.h > 0) sdl_.updateWindowSurfaceRects(window_, &sent, 1);
}

void WindowSurfaceDrawer::drawArea(SDL_Surface& surface, const ScreenPicture& picture,
                                   PixelArea area, OutputRect out) {
  // A window's surface is never RLE-encoded: it needs no lock.
  auto* bytes = static_cast<std::uint8_t*>(surface.pixels) +
                static_cast<std::ptrdiff_t>(out.y) * surface.pitch +
                static_cast<std::ptrdiff_t>(out.x) * surface.format->BytesPerPixel;
  const Uint32 format = surface.format->format;
  // The picture's 0xRRGGBB pixels are already those of the usual 32-bit formats.
  if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
    scaler_.draw(picture, area, reinterpret_cast<std::uint32_t*>(bytes),
                 surface.pitch / static_cast<int>(sizeof(std::uint32_t)),
                 format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0u);
    return;
  }
  scaled_.resize(static_cast<std::size_t>(out.width) * out.height);
  scaler_.draw(picture, area, scaled_.data(), out.width, 0);
  sdl_.convertPixels(out.width, out.height, SDL_PIXELFORMAT_RGB888, scaled_.data(),
                     out.width * static_cast<int>(sizeof(std::uint32_t)), format, bytes,
                     surface.pitch);
}

}  // namespace zz
