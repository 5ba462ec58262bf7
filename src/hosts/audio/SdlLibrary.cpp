#include "hosts/audio/SdlLibrary.h"

#include <dlfcn.h>

namespace zz {
namespace {

// Sets `function` to the library's symbol of that name; where it has none, `missing` names the
// first such.
template <typename Function>
void bind(void* handle, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr && missing.empty()) missing = name;
}

}  // namespace

std::unique_ptr<SdlLibrary> SdlLibrary::load(const char* fileName, std::string& error) {
  // RTLD_LOCAL: nothing else in the process may come to depend on it, or it could not be
  // unloaded.
  void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = std::string(fileName) + " not found";
    return nullptr;
  }
  std::unique_ptr<SdlLibrary> library(new SdlLibrary(handle));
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
  if (!missing.empty()) {
    error = std::string(fileName) + " has no " + missing;
    return nullptr;
  }
  return library;
}

SdlLibrary::~SdlLibrary() {
  // SDL_Quit also drops what SDL keeps beyond its subsystems (hints, its error buffer), which
  // would be left behind, unreachable, by the unloading. Another user of the library still
  // has a subsystem up: SDL stays.
  if (wasInit != nullptr && quit != nullptr && wasInit(0) == 0) quit();
  dlclose(handle_);
}

}  // namespace zz
