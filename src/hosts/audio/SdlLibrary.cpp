/*
 * Opens the SDL shared library at run time and fills a table of function pointers from it, shared
 * by all who ask for the same file name while one of them still holds it. load() first looks for a
 * live table, and otherwise opens the file, looks up each symbol and remembers the table only if
 * none was missing. When the last holder lets go, the destructor quits SDL if no subsystem is up,
 * then closes the handle.
 */
#include "hosts/audio/SdlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace zz {
namespace {

// Sets `function` to the library's symbol of that name; where it has none, `missing` names the
// first such.
template <typename Function>
void bind(void* handle, const char* name, Function& function, std::string& missing) {
  // The pointer type comes from the field passed in, and nothing checks that it fits the name, so
  // each call below must pair a symbol with its own field.
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr && missing.empty()) missing = name;
}

}  // namespace

std::shared_ptr<SdlLibrary> SdlLibrary::load(const char* fileName, std::string& error) {
  static std::mutex mutex;
  // Weak pointers let the library unload when its last user goes; the map alone never keeps it
  // open.
  static std::map<std::string, std::weak_ptr<SdlLibrary>> loaded;
  // Held through the whole load, so that two threads asking at once cannot each build a table.
  const std::lock_guard lock(mutex);
  // A new name gets an empty entry here, and a released library leaves an expired one; both lock
  // to null and lead to a fresh load.
  if (auto library = loaded[fileName].lock()) return library;
  // RTLD_LOCAL: nothing else in the process may come to depend on it, or it could not be
  // unloaded.
  void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = std::string(fileName) + " not found";
    return nullptr;
  }
  // From here on the handle has an owner, so the early return below closes it too. The private
  // constructor rules out std::make_shared.
  std::shared_ptr<SdlLibrary> library(new SdlLibrary(handle));
  std::string missing;
  bind(handle, "SDL_InitSubSystem", library->initSubSystem, missing);
  bind(handle, "SDL_QuitSubSystem", library->quitSubSystem, missing);
  bind(handle, "SDL_WasInit", library->wasInit, missing);
  bind(handle, "SDL_Quit", library->quit, missing);
  bind(handle, "SDL_GetError", library->getError, missing);
  bind(handle, "SDL_OpenAudioDevice", library->openAudioDevice, missing);
  bind(handle, "SDL_CloseAudioDevice", library->closeAudioDevice, missing);
  bind(handle, "SDL_PauseAudioDevice", library->pauseAudioDevice, missing);
  bind(handle, "SDL_GetAudioDeviceStatus", library->getAudioDeviceStatus, missing);
  bind(handle, "SDL_SetHint", library->setHint, missing);
  bind(handle, "SDL_GetCurrentVideoDriver", library->getCurrentVideoDriver, missing);
  bind(handle, "SDL_GetDesktopDisplayMode", library->getDesktopDisplayMode, missing);
  bind(handle, "SDL_CreateWindow", library->createWindow, missing);
  bind(handle, "SDL_DestroyWindow", library->destroyWindow, missing);
  bind(handle, "SDL_SetWindowTitle", library->setWindowTitle, missing);
  bind(handle, "SDL_GetWindowFlags", library->getWindowFlags, missing);
  bind(handle, "SDL_SetWindowFullscreen", library->setWindowFullscreen, missing);
  bind(handle, "SDL_SetWindowMinimumSize", library->setWindowMinimumSize, missing);
  bind(handle, "SDL_CreateRGBSurfaceWithFormatFrom", library->createRgbSurfaceWithFormatFrom,
       missing);
  bind(handle, "SDL_FreeSurface", library->freeSurface, missing);
  bind(handle, "SDL_SetWindowIcon", library->setWindowIcon, missing);
  bind(handle, "SDL_GetWindowSurface", library->getWindowSurface, missing);
  bind(handle, "SDL_UpdateWindowSurfaceRects", library->updateWindowSurfaceRects, missing);
  bind(handle, "SDL_FillRect", library->fillRect, missing);
  bind(handle, "SDL_MapRGB", library->mapRgb, missing);
  bind(handle, "SDL_ConvertPixels", library->convertPixels, missing);
  bind(handle, "SDL_CreateRenderer", library->createRenderer, missing);
  bind(handle, "SDL_DestroyRenderer", library->destroyRenderer, missing);
  bind(handle, "SDL_GetRendererOutputSize", library->getRendererOutputSize, missing);
  bind(handle, "SDL_CreateTexture", library->createTexture, missing);
  bind(handle, "SDL_DestroyTexture", library->destroyTexture, missing);
  bind(handle, "SDL_UpdateTexture", library->updateTexture, missing);
  bind(handle, "SDL_SetRenderDrawColor", library->setRenderDrawColor, missing);
  bind(handle, "SDL_RenderClear", library->renderClear, missing);
  bind(handle, "SDL_RenderCopy", library->renderCopy, missing);
  bind(handle, "SDL_RenderPresent", library->renderPresent, missing);
  bind(handle, "SDL_WaitEventTimeout", library->waitEventTimeout, missing);
  bind(handle, "SDL_PushEvent", library->pushEvent, missing);
  bind(handle, "SDL_StartTextInput", library->startTextInput, missing);
  bind(handle, "SDL_GetModState", library->getModState, missing);
  // One check after all the lookups is enough, because bind() carries on past a missing symbol and
  // keeps the first name.
  if (!missing.empty()) {
    error = std::string(fileName) + " has no " + missing;
    return nullptr;
  }
  loaded[fileName] = library;
  return library;
}

// This also runs for a table load() gave up on, where either pointer tested here may be null.
SdlLibrary::~SdlLibrary() {
  // SDL_Quit also drops what SDL keeps beyond its subsystems (hints, its error buffer), which
  // would be left behind, unreachable, by the unloading. Another user of the library still
  // has a subsystem up: SDL stays.
  if (wasInit != nullptr && quit != nullptr && wasInit(0) == 0) quit();
  // This must come last, as quit() is code inside the library; pointers copied from the table must
  // not be called afterwards.
  dlclose(handle_);
}

}  // namespace zz
