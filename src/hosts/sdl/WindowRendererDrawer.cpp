/*
 * Keeps a copy of the picture in a streaming texture and lets SDL's renderer scale it onto the
 * window. Each frame shown uploads only the picture's changed area, then clears, copies and
 * presents the whole output, with the overlay from a second texture on top. The SDL functions are
 * held by reference, so they must outlive the drawer.
 */
#include "hosts/sdl/WindowRendererDrawer.h"

#include <utility>

#include "hosts/sdl/WindowGeometry.h"

namespace zz {

std::unique_ptr<WindowRendererDrawer> WindowRendererDrawer::create(SdlVideoFunctions& sdl,
                                                                   SDL_Window* window) {
  // Owned from the start, so a failure below returns null and the destructor frees what was
  // already made.
  std::unique_ptr<WindowRendererDrawer> drawer(new WindowRendererDrawer(sdl));
  drawer->renderer_ = sdl.createRenderer(window, -1, 0);
  if (drawer->renderer_ == nullptr) return nullptr;
  // XRGB: the picture's 0xRRGGBB pixels as they are, with no alpha to blend.
  drawer->texture_ =
      sdl.createTexture(drawer->renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                        kScreenWidthPixels, kScreenHeightPixels);
  if (drawer->texture_ == nullptr) return nullptr;
  return drawer;
}

WindowRendererDrawer::~WindowRendererDrawer() {
  // Textures go before their renderer, since destroying an SDL renderer frees its textures too; a
  // half-made drawer has nulls here.
  if (overlayTexture_ != nullptr) sdl_.destroyTexture(overlayTexture_);
  if (texture_ != nullptr) sdl_.destroyTexture(texture_);
  if (renderer_ != nullptr) sdl_.destroyRenderer(renderer_);
}

WindowSize WindowRendererDrawer::outputSize() {
  int width = 0;
  int height = 0;
  sdl_.getRendererOutputSize(renderer_, &width, &height);
  return {width, height};
}

void WindowRendererDrawer::show(const ScreenPicture& picture, bool whole,
                                const OutputOverlay* overlay) {
  const PixelArea area = picture.changedArea();
  if (area.empty() && !whole) return;
  if (!area.empty()) {
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    // The area's first pixel within the full picture: with rows of 320, x 8 and y 2 give 2 * 320 +
    // 8 = 648. The pitch below is the full row's, so each step down skips the pixels outside the
    // area.
    const std::uint32_t* first =
        picture.pixels().data() + static_cast<std::size_t>(area.y) * kScreenWidthPixels + area.x;
    sdl_.updateTexture(texture_, &rect, first, kScreenWidthPixels * sizeof(std::uint32_t));
  }
  int width = 0;
  int height = 0;
  sdl_.getRendererOutputSize(renderer_, &width, &height);
  const OutputRect place = pictureRect(width, height);
  const SDL_Rect destination{place.x, place.y, place.width, place.height};
  // The margins black, as the PC's border.
  sdl_.setRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  // SDL does not keep the last frame after a present, so everything is drawn anew.
  sdl_.renderClear(renderer_);
  sdl_.renderCopy(renderer_, texture_, nullptr, &destination);
  if (overlay != nullptr && overlay->place.width > 0 && overlay->place.height > 0) {
    const OutputRect& place = overlay->place;
    if (overlayTexture_ != nullptr &&
        (overlayWidth_ != place.width || overlayHeight_ != place.height)) {
      // Nulled as it is destroyed, so that the next step makes a new one and, should that fail,
      // nothing is destroyed twice.
      sdl_.destroyTexture(std::exchange(overlayTexture_, nullptr));
    }
    if (overlayTexture_ == nullptr) {
      overlayTexture_ = sdl_.createTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STREAMING, place.width, place.height);
      overlayWidth_ = place.width;
      overlayHeight_ = place.height;
    }
    // Without a texture the frame goes out without the overlay, and the next one drawn with it
    // tries again.
    if (overlayTexture_ != nullptr) {
      sdl_.updateTexture(overlayTexture_, nullptr, overlay->pixels.data(),
                         place.width * static_cast<int>(sizeof(std::uint32_t)));
      const SDL_Rect at{place.x, place.y, place.width, place.height};
      sdl_.renderCopy(renderer_, overlayTexture_, nullptr, &at);
    }
  }
  sdl_.renderPresent(renderer_);
}

}  // namespace zz
