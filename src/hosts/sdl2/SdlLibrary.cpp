#include "hosts/sdl2/SdlLibrary.h"

#include <SDL.h>
#include <dlfcn.h>

namespace zz {

namespace {

// How often each library was unloaded, by its file's name.
std::mutex unloadsMutex;
std::map<std::string, int> unloads;

// The libraries held, by their file's name.
std::mutex loadedMutex;
std::map<std::string, std::weak_ptr<SdlLibrary>> loaded;

}  // namespace

bool SdlLibrary::isLoaded(const char* fileName) {
  const std::lock_guard lock(loadedMutex);
  const auto found = loaded.find(fileName);
  return found != loaded.end() && !found->second.expired();
}

Opened<std::shared_ptr<SdlLibrary>> SdlLibrary::load(const char* fileName) {
  const std::lock_guard lock(loadedMutex);
  if (auto library = loaded[fileName].lock()) return library;
  // RTLD_LOCAL: nothing else in the process may come to depend on it, or it could not be
  // unloaded.
  void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return OpenFailure{std::string(fileName) + " not found"};
  std::shared_ptr<SdlLibrary> library(new SdlLibrary(handle, fileName));
  loaded[fileName] = library;
  return library;
}

void* SdlLibrary::function(const char* name) const {
  return dlsym(handle_, name);
}

SdlLibrary::~SdlLibrary() {
  // SDL_Quit also drops what SDL keeps beyond its subsystems (hints, its error buffer), which
  // would be left behind, unreachable, by the unloading. Where a subsystem is still up, SDL
  // stays.
  const auto wasInit = reinterpret_cast<decltype(&SDL_WasInit)>(function("SDL_WasInit"));
  const auto quit = reinterpret_cast<decltype(&SDL_Quit)>(function("SDL_Quit"));
  if (wasInit != nullptr && quit != nullptr && wasInit(0) == 0) quit();
  const std::lock_guard lock(unloadsMutex);
  if (++unloads[fileName_] <= kMostUnloads) dlclose(handle_);
}

}  // namespace zz
