/*
 * Fills a table of SDL_mixer function pointers by looking each one up by name in the shared
 * library at run time.
 */
#include "platform/sdl/MixerLibrary.h"

#include "engine/core/RuntimeLibrary.h"

namespace platform {

namespace {

const MixerLibrary* Open() {
  const engine::RuntimeLibrary library("libSDL2_mixer-2.0.so.0", engine::Log::Level::Warn, "audio",
                                       "the game runs silent");
  static MixerLibrary mix;
  // The chain stops at the first missing name, and a partly filled table is given out as null.
  const bool found = library.Find("Mix_OpenAudio", mix.OpenAudio) &&
                     library.Find("Mix_QuerySpec", mix.QuerySpec) &&
                     library.Find("Mix_AllocateChannels", mix.AllocateChannels) &&
                     library.Find("Mix_HaltChannel", mix.HaltChannel) &&
                     library.Find("Mix_FreeChunk", mix.FreeChunk) &&
                     library.Find("Mix_CloseAudio", mix.CloseAudio) &&
                     library.Find("Mix_QuickLoad_RAW", mix.QuickLoad_RAW) &&
                     library.Find("Mix_PlayChannelTimed", mix.PlayChannelTimed) &&
                     library.Find("Mix_Volume", mix.Volume) &&
                     library.Find("Mix_Playing", mix.Playing);
  return found ? &mix : nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
  // The static keeps a null result too, so a failed lookup is not tried again on later calls.
  static const MixerLibrary* const mix = Open();
  return mix;
}

}  // namespace platform
