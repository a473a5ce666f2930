#include "platform/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "platform/sdl/AudioLibraryMessages.h"

namespace platform {

namespace {
constexpr int kBlockFrames = 1024;

bool InitAudio() {
  RouteAudioLibraryMessagesToLog();
  return SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}
}  // namespace

SdlAudioBackend::SdlAudioBackend()
    : engine::MixerBackend(kRate, false), scratch_(static_cast<size_t>(kBlockFrames) * 2) {}

bool SdlAudioBackend::OpenDevice() {
  if (!InitAudio()) return false;
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kBlockFrames;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
  if (!b->OpenDevice()) {
    engine::Log::Warn("no audio device ({}); sound goes to SDL's dummy driver", SDL_GetError());
    // Only for this attempt: the next Open tries the real device again (one may appear).
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    const std::string previous = chosen ? chosen : "";
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool opened = b->OpenDevice();
    if (previous.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      SDL_setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    if (!opened) {
      engine::Log::Warn("audio could not start even on the dummy driver ({}); the game runs silent",
                        SDL_GetError());
      return nullptr;
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  b->driver_ = driver ? driver : "";
  SDL_PauseAudioDevice(b->device_, 0);
  b->openMs_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  engine::Log::Info("audio: {} at {} Hz, 2 channels, opened in {:.1f} ms", b->driver_, kRate,
                    b->openMs_);
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback that is running
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int len) {
  auto* b = static_cast<SdlAudioBackend*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  int frames = len / static_cast<int>(2 * sizeof(int16_t));
  while (frames > 0) {
    const int n = std::min(frames, kBlockFrames);
    b->mixer().Render(b->scratch_.data(), n);
    for (int i = 0; i < 2 * n; ++i)
      out[i] = static_cast<int16_t>(
          std::lround(std::clamp(b->scratch_[static_cast<size_t>(i)], -1.0f, 1.0f) * 32767.0f));
    out += 2 * n;
    frames -= n;
  }
}

}  // namespace platform
