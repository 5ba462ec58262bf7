#pragma once

#include <SDL.h>

#include <memory>

#include "hosts/sdl2/SdlLibrary.h"

namespace zz {

// The SDL functions the audio device calls.
struct SdlAudioFunctions {
  // These functions of the SDL library `fileName` (SdlLibrary::table).
  static Opened<std::shared_ptr<SdlAudioFunctions>> load(const char* fileName);
  void bind(SdlLibrary::Binder& bind);

  decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
  decltype(&SDL_GetError) getError = nullptr;
  decltype(&SDL_OpenAudioDevice) openAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) closeAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) pauseAudioDevice = nullptr;
  decltype(&SDL_GetAudioDeviceStatus) getAudioDeviceStatus = nullptr;
};

}  // namespace zz
