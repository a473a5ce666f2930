#include "platform/sdl/MixerLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace platform {

namespace {

// The name the runtime package installs.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

template <class F>
bool Find(void* library, const char* name, F& into) {
  into = reinterpret_cast<F>(dlsym(library, name));
  if (!into) engine::Log::Warn("audio: {} has no {}; the game runs silent", kLibraryName, name);
  return into != nullptr;
}

const MixerLibrary* Open() {
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    engine::Log::Warn("audio: the mixer library is missing ({}); the game runs silent",
                      why ? why : kLibraryName);
    return nullptr;
  }
  static MixerLibrary mix;
  const bool found = Find(library, "Mix_OpenAudio", mix.OpenAudio) &&
                     Find(library, "Mix_QuerySpec", mix.QuerySpec) &&
                     Find(library, "Mix_AllocateChannels", mix.AllocateChannels) &&
                     Find(library, "Mix_HaltChannel", mix.HaltChannel) &&
                     Find(library, "Mix_FreeChunk", mix.FreeChunk) &&
                     Find(library, "Mix_CloseAudio", mix.CloseAudio) &&
                     Find(library, "Mix_QuickLoad_RAW", mix.QuickLoad_RAW) &&
                     Find(library, "Mix_PlayChannelTimed", mix.PlayChannelTimed) &&
                     Find(library, "Mix_Volume", mix.Volume) &&
                     Find(library, "Mix_Playing", mix.Playing);
  return found ? &mix : nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
  static const MixerLibrary* const mix = Open();
  return mix;
}

}  // namespace platform
