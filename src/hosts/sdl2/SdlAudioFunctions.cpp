/*
 * Fills the audio side's table of SDL entry points by name through SdlLibrary::table, which runs
 * bind on each new table and hands it out only when every name resolved.
 */
#include "hosts/sdl2/SdlAudioFunctions.h"

namespace zz {

Opened<std::shared_ptr<SdlAudioFunctions>> SdlAudioFunctions::load(const char* fileName) {
  return SdlLibrary::table<SdlAudioFunctions>(fileName);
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
