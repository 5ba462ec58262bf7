#pragma once

#include <dlfcn.h>

#include <memory>
#include <string>

#include "hosts/sdl/SdlWindowHost.h"
#include "hosts/sdl2/SdlLibrary.h"
#include "hosts/sdl2/SdlVideoFunctions.h"

namespace zz {

// A function of the SDL the host loaded, for what the host itself never does (pushing events,
// reading the window back); null where no host has loaded SDL.
template <typename Function>
Function sdlFunction(const char* name) {
  void* handle = dlopen(SdlLibrary::kFileName, RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return nullptr;
  auto function = reinterpret_cast<Function>(dlsym(handle, name));
  dlclose(handle);  // the host's own handle keeps it loaded
  return function;
}

// The window host, or null with `error` saying why (the tests skip where no window opens).
inline std::unique_ptr<SdlWindowHost> openWindowHost(SdlWindowHost::Options options,
                                                     std::string& error) {
  auto opened = SdlWindowHost::open(options);
  if (!opened) {
    error = opened.failure();
    return nullptr;
  }
  return std::move(*opened);
}

}  // namespace zz
