#pragma once

#include <dlfcn.h>

#include "hosts/audio/SdlLibrary.h"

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

}  // namespace zz
