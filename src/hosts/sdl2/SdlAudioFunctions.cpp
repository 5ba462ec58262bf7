#include "hosts/sdl2/SdlAudioFunctions.h"

namespace zz {

std::shared_ptr<SdlAudioFunctions> SdlAudioFunctions::load(const char* fileName,
                                                           std::string& error) {
  return SdlLibrary::table<SdlAudioFunctions>(fileName, error);
}

void SdlAudioFunctions::bind(SdlLibrary::Binder& bind) {
  bind("SDL_InitSubSystem", initSubSystem);
  bind("SDL_QuitSubSystem", quitSubSystem);
  bind("SDL_GetError", getError);
  bind("SDL_OpenAudioDevice", openAudioDevice);
  bind("SDL_CloseAudioDevice", closeAudioDevice);
  bind("SDL_PauseAudioDevice", pauseAudioDevice);
  bind("SDL_GetAudioDeviceStatus", getAudioDeviceStatus);
}

}  // namespace zz
