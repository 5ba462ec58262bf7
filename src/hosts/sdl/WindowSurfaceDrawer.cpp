/*
 * Draws frames by writing pixels straight into the surface SDL keeps for the window. show()
 * fetches that surface, tells the scaler where the picture sits in it, and turns the changed area
 * into an output rectangle. drawArea() fills that rectangle, drawOverlay() then goes on top of it,
 * and the touched rectangles are sent to the display last. The scaler needs its place set before
 * it is asked for an output area or a drawing, and the overlay has to follow the picture or it
 * would be painted over.
 */
#include "hosts/sdl/WindowSurfaceDrawer.h"

#include <algorithm>

namespace zz {

std::unique_ptr<WindowSurfaceDrawer> WindowSurfaceDrawer::create(SdlVideoFunctions& sdl,
                                                                 SDL_Window* window) {
  // Fetched here just to learn whether there is a surface; the pointer is not kept, as a resize
  // makes it stale.
  if (sdl.getWindowSurface(window) == nullptr) return nullptr;
  return std::unique_ptr<WindowSurfaceDrawer>(new WindowSurfaceDrawer(sdl, window));
}

WindowSize WindowSurfaceDrawer::outputSize() {
  const SDL_Surface* surface = sdl_.getWindowSurface(window_);
  return surface != nullptr ? WindowSize{surface->w, surface->h} : WindowSize{};
}

void WindowSurfaceDrawer::show(const ScreenPicture& picture, bool whole,
                               const OutputOverlay* overlay) {
  // Asked for at every frame: SDL makes the surface anew once the window's size changed.
  SDL_Surface* surface = sdl_.getWindowSurface(window_);
  if (surface == nullptr) return;
  scaler_.setPlace(pictureRect(surface->w, surface->h));
  // A whole frame ignores what changed, because the fill below wipes the picture along with the
  // margins.
  const PixelArea area =
      whole ? PixelArea{0, 0, kScreenWidthPixels, kScreenHeightPixels} : picture.changedArea();
  const OutputRect out = scaler_.outputArea(area);
  // The margins black, as the PC's border.
  if (whole) sdl_.fillRect(surface, nullptr, sdl_.mapRgb(surface->format, 0, 0, 0));
  if (out.width > 0) drawArea(*surface, picture, area, out);
  SDL_Rect sent[2] = {whole ? SDL_Rect{0, 0, surface->w, surface->h}
                            : SDL_Rect{out.x, out.y, out.width, out.height},
                      {}};
  // Holds how many entries of `sent` are used. An empty picture rectangle is not counted, so the
  // overlay then takes its slot.
  int count = sent[0].w > 0 && sent[0].h > 0 ? 1 : 0;
  if (overlay != nullptr) {
    const SDL_Rect drawn = drawOverlay(*surface, *overlay);
    // On a whole frame the first rectangle already covers the overlay.
    if (drawn.w > 0 && drawn.h > 0 && !whole) sent[count++] = drawn;
  }
  if (count > 0) sdl_.updateWindowSurfaceRects(window_, sent, count);
}

SDL_Rect WindowSurfaceDrawer::drawOverlay(SDL_Surface& surface, const OutputOverlay& overlay) {
  const OutputRect& place = overlay.place;
  // Clipped at the right and bottom: a place at x 600, 100 wide, on a surface 640 wide gives 40.
  // One that starts left of or above the surface is not drawn at all.
  const int width = std::min(place.width, surface.w - place.x);
  const int height = std::min(place.height, surface.h - place.y);
  if (width <= 0 || height <= 0 || place.x < 0 || place.y < 0) return {};
  auto* bytes = static_cast<std::uint8_t*>(surface.pixels) +
                static_cast<std::ptrdiff_t>(place.y) * surface.pitch +
                static_cast<std::ptrdiff_t>(place.x) * surface.format->BytesPerPixel;
  // Its 0xRRGGBB pixels are those of SDL's RGB888, which SDL converts to the surface's format.
  const int fromPitch = place.width * static_cast<int>(sizeof(std::uint32_t));
  // The source pitch is the overlay's full width, not the clipped one, so that each row still
  // starts at its own first pixel.
  sdl_.convertPixels(width, height, SDL_PIXELFORMAT_RGB888, overlay.pixels.data(), fromPitch,
                     surface.format->format, bytes, surface.pitch);
  return {place.x, place.y, width, height};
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
    // The destination is counted in pixels here, not bytes: a pitch of 2560 bytes is 640.
    scaler_.draw(picture, area, reinterpret_cast<std::uint32_t*>(bytes),
                 surface.pitch / static_cast<int>(sizeof(std::uint32_t)),
                 format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0u);
    return;
  }
  // Rows are packed, `out.width` pixels apart. The buffer is a member so that its memory serves
  // again in later frames.
  scaled_.resize(static_cast<std::size_t>(out.width) * out.height);
  scaler_.draw(picture, area, scaled_.data(), out.width, 0);
  sdl_.convertPixels(out.width, out.height, SDL_PIXELFORMAT_RGB888, scaled_.data(),
                     out.width * static_cast<int>(sizeof(std::uint32_t)), format, bytes,
                     surface.pitch);
}

}  // namespace zz
