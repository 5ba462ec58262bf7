/*
 * Declares the table of SDL function pointers through which the window code reaches SDL without
 * linking to it. load() returns the table filled by bind(), and the shared pointer it gives also
 * keeps the library loaded, so a pointer copied out of the table must not be used after the table
 * is released.
 */
#pragma once

#include <SDL.h>

#include <memory>

#include "hosts/sdl2/SdlLibrary.h"

namespace zz {

// The SDL functions the window calls.
struct SdlVideoFunctions {
  // These functions of the SDL library `fileName` (SdlLibrary::table).
  static Opened<std::shared_ptr<SdlVideoFunctions>> load(const char* fileName);
  // Called by SdlLibrary::table. A field added below needs its line there too: the binder reports
  // just the names it is asked for, so a forgotten field stays null without any failure.
  void bind(SdlLibrary::Binder& bind);

  // decltype takes the type from SDL's header without evaluating the operand, so no reference to
  // the symbol reaches the linker.
  decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
  decltype(&SDL_GetError) getError = nullptr;
  decltype(&SDL_SetHint) setHint = nullptr;
  decltype(&SDL_GetCurrentVideoDriver) getCurrentVideoDriver = nullptr;
  decltype(&SDL_GetDesktopDisplayMode) getDesktopDisplayMode = nullptr;
  decltype(&SDL_CreateWindow) createWindow = nullptr;
  decltype(&SDL_DestroyWindow) destroyWindow = nullptr;
  decltype(&SDL_SetWindowTitle) setWindowTitle = nullptr;
  decltype(&SDL_GetWindowFlags) getWindowFlags = nullptr;
  decltype(&SDL_SetWindowFullscreen) setWindowFullscreen = nullptr;
  decltype(&SDL_SetWindowMinimumSize) setWindowMinimumSize = nullptr;
  // SDL does not copy the pixels given: they must outlive the surface.
  decltype(&SDL_CreateRGBSurfaceWithFormatFrom) createRgbSurfaceWithFormatFrom = nullptr;
  decltype(&SDL_FreeSurface) freeSurface = nullptr;
  decltype(&SDL_SetWindowIcon) setWindowIcon = nullptr;
  // The surface belongs to the window and must not be given to freeSurface.
  decltype(&SDL_GetWindowSurface) getWindowSurface = nullptr;
  decltype(&SDL_UpdateWindowSurfaceRects) updateWindowSurfaceRects = nullptr;
  decltype(&SDL_FillRect) fillRect = nullptr;
  decltype(&SDL_MapRGB) mapRgb = nullptr;
  decltype(&SDL_ConvertPixels) convertPixels = nullptr;
  // Where the window has no surface.
  decltype(&SDL_CreateRenderer) createRenderer = nullptr;
  decltype(&SDL_DestroyRenderer) destroyRenderer = nullptr;
  decltype(&SDL_GetRendererOutputSize) getRendererOutputSize = nullptr;
  decltype(&SDL_CreateTexture) createTexture = nullptr;
  decltype(&SDL_DestroyTexture) destroyTexture = nullptr;
  decltype(&SDL_UpdateTexture) updateTexture = nullptr;
  decltype(&SDL_SetRenderDrawColor) setRenderDrawColor = nullptr;
  decltype(&SDL_RenderClear) renderClear = nullptr;
  decltype(&SDL_RenderCopy) renderCopy = nullptr;
  decltype(&SDL_RenderPresent) renderPresent = nullptr;
  decltype(&SDL_WaitEventTimeout) waitEventTimeout = nullptr;
  decltype(&SDL_PushEvent) pushEvent = nullptr;  // from any thread
  decltype(&SDL_StartTextInput) startTextInput = nullptr;
  decltype(&SDL_GetModState) getModState = nullptr;
  // A file dropped on the window.
  decltype(&SDL_EventState) eventState = nullptr;
  // For memory SDL allocated and handed over, which has to go back to SDL's own allocator.
  decltype(&SDL_free) free = nullptr;
};

}  // namespace zz
