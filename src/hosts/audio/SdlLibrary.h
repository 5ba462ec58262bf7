#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace zz {

// The few SDL functions the audio device and the window need, taken from libSDL2 when the sound
// or the window starts rather than linked: SDL brings some fifty libraries (X11, Wayland,
// PulseAudio...) that a muted or silent game would otherwise map and start up with, and the game
// must run where SDL is not installed. SDL's headers give only the types and constants. Letting the
// library go quits SDL, once no subsystem of it is still up, and unloads it.
class SdlLibrary {
 public:
  static constexpr const char* kFileName = "libSDL2-2.0.so.0";

  // The library of that file name and its functions; null where the file or one function is
  // missing, with `error` saying which in a few words. The sound and the window share one
  // table while both hold it: the library goes with the last of them.
  static std::shared_ptr<SdlLibrary> load(const char* fileName, std::string& error);
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;

  decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
  decltype(&SDL_WasInit) wasInit = nullptr;
  decltype(&SDL_Quit) quit = nullptr;
  decltype(&SDL_GetError) getError = nullptr;
  decltype(&SDL_OpenAudioDevice) openAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) closeAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) pauseAudioDevice = nullptr;
  decltype(&SDL_GetAudioDeviceStatus) getAudioDeviceStatus = nullptr;
  // The window's.
  decltype(&SDL_SetHint) setHint = nullptr;
  decltype(&SDL_GetCurrentVideoDriver) getCurrentVideoDriver = nullptr;
  decltype(&SDL_GetDesktopDisplayMode) getDesktopDisplayMode = nullptr;
  decltype(&SDL_CreateWindow) createWindow = nullptr;
  decltype(&SDL_DestroyWindow) destroyWindow = nullptr;
  decltype(&SDL_SetWindowTitle) setWindowTitle = nullptr;
  decltype(&SDL_GetWindowFlags) getWindowFlags = nullptr;
  decltype(&SDL_SetWindowFullscreen) setWindowFullscreen = nullptr;
  decltype(&SDL_SetWindowMinimumSize) setWindowMinimumSize = nullptr;
  decltype(&SDL_CreateRGBSurfaceWithFormatFrom) createRgbSurfaceWithFormatFrom = nullptr;
  decltype(&SDL_FreeSurface) freeSurface = nullptr;
  decltype(&SDL_SetWindowIcon) setWindowIcon = nullptr;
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

 private:
  explicit SdlLibrary(void* handle) : handle_(handle) {}

  void* handle_ = nullptr;
};

}  // namespace zz
