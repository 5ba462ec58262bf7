/*
 * Fills the window's table of SDL functions by looking each one up by name in the loaded library.
 * load() leaves the work to SdlLibrary::table, which creates the table, calls bind() on it and
 * hands it out only if no name was missing.
 */
#include "hosts/sdl2/SdlVideoFunctions.h"

namespace zz {

Opened<std::shared_ptr<SdlVideoFunctions>> SdlVideoFunctions::load(const char* fileName) {
  return SdlLibrary::table<SdlVideoFunctions>(fileName);
}

// Each string must be the function its field is declared from: the binder casts whatever address
// it finds to the field's type, so the compiler cannot notice a mismatched pair. A single name the
// library lacks makes the whole load fail, even if that function would not be called.
void SdlVideoFunctions::bind(SdlLibrary::Binder& bind) {
  bind("SDL_InitSubSystem", initSubSystem);
  bind("SDL_QuitSubSystem", quitSubSystem);
  bind("SDL_GetError", getError);
  bind("SDL_SetHint", setHint);
  bind("SDL_GetCurrentVideoDriver", getCurrentVideoDriver);
  bind("SDL_GetDesktopDisplayMode", getDesktopDisplayMode);
  bind("SDL_CreateWindow", createWindow);
  bind("SDL_DestroyWindow", destroyWindow);
  bind("SDL_SetWindowTitle", setWindowTitle);
  bind("SDL_GetWindowFlags", getWindowFlags);
  bind("SDL_SetWindowFullscreen", setWindowFullscreen);
  bind("SDL_SetWindowMinimumSize", setWindowMinimumSize);
  bind("SDL_CreateRGBSurfaceWithFormatFrom", createRgbSurfaceWithFormatFrom);
  bind("SDL_FreeSurface", freeSurface);
  bind("SDL_SetWindowIcon", setWindowIcon);
  bind("SDL_GetWindowSurface", getWindowSurface);
  bind("SDL_UpdateWindowSurfaceRects", updateWindowSurfaceRects);
  bind("SDL_FillRect", fillRect);
  bind("SDL_MapRGB", mapRgb);
  bind("SDL_ConvertPixels", convertPixels);
  bind("SDL_CreateRenderer", createRenderer);
  bind("SDL_DestroyRenderer", destroyRenderer);
  bind("SDL_GetRendererOutputSize", getRendererOutputSize);
  bind("SDL_CreateTexture", createTexture);
  bind("SDL_DestroyTexture", destroyTexture);
  bind("SDL_UpdateTexture", updateTexture);
  bind("SDL_SetRenderDrawColor", setRenderDrawColor);
  bind("SDL_RenderClear", renderClear);
  bind("SDL_RenderCopy", renderCopy);
  bind("SDL_RenderPresent", renderPresent);
  bind("SDL_WaitEventTimeout", waitEventTimeout);
  bind("SDL_PushEvent", pushEvent);
  bind("SDL_StartTextInput", startTextInput);
  bind("SDL_GetModState", getModState);
  bind("SDL_EventState", eventState);
  bind("SDL_free", free);
}

}  // namespace zz
