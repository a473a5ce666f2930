#pragma once
// SDL_mixer, opened when sound is first opened (after the window's first frame) instead of with
// the window driver: it brings a dozen codec and synthesiser libraries with it that the first
// frame does not need.
#include <SDL2/SDL_mixer.h>

namespace platform {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_Playing) Playing;

  // The library, opened and looked up on the first call; null, with one warning logged, when it
  // or one of these functions is missing (the game then runs silent). Never closed.
  static const MixerLibrary* Get();
};

}  // namespace platform
