/*
 * Plays sources on mixer channels and remembers which source holds which channel. Play and
 * PlayOneShot both get a converted chunk from ChunkFor and start it through StartChannel, but only
 * a main sound is entered in sourceChannel_ and channelOwner_. A channel can pass to another sound
 * while its old source is still listed, so an entry in sourceChannel_ counts only while
 * channelOwner_ names the same source. Update clears out entries whose sound has ended.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "platform/sdl/AudioLibraryMessages.h"
#include "platform/sdl/MixerLibrary.h"

namespace platform {

namespace {
constexpr int kMaxChannels = 128;

// Only reached once Open has found the library.
const MixerLibrary& Mix() { return *MixerLibrary::Get(); }

bool TryOpenMixer() {
  RouteAudioLibraryMessagesToLog();
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    // With the subsystem down again, the next attempt picks its driver afresh, which lets Open
    // switch to the dummy one.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// 0.5 gives 64 of 128. The clamp also matters below zero, where Mix_Volume would only report the
// volume and not set it.
int MixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (!MixerLibrary::Get()) return nullptr;  // said why
  if (!TryOpenMixer()) {
    engine::Log::Warn("no audio device ({}); sound goes to SDL's dummy driver", SDL_GetError());
    // Only for this attempt: the next Open tries the real device again (one may appear).
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    // A copy, as changing the environment can invalidate the pointer.
    const std::string previous = chosen ? chosen : "";
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool opened = TryOpenMixer();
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
  int freq = 0, channels = 0;
  uint16_t format = 0;
  // The device may run at another rate or channel count than asked for, and ChunkFor converts to
  // what it really uses.
  Mix().QuerySpec(&freq, &format, &channels);
  const char* driver = SDL_GetCurrentAudioDriver();
  engine::Log::Info("audio: {} at {} Hz, {} channels", driver ? driver : "?", freq, channels);
  return std::unique_ptr<SdlAudioBackend>(
      new SdlAudioBackend(driver ? driver : "", freq, format, channels));
}

SdlAudioBackend::SdlAudioBackend(std::string driver, int freq, uint16_t format, int channels)
    : driver_(std::move(driver)), freq_(freq), format_(format), channels_(channels) {
  Mix().AllocateChannels(channelCount_);
  channelOwner_.assign(static_cast<size_t>(channelCount_), nullptr);
}

SdlAudioBackend::~SdlAudioBackend() {
  // Channels stop first because they read from the chunk data freed next.
  Mix().HaltChannel(-1);
  for (auto& [key, c] : chunks_) Mix().FreeChunk(c.chunk);
  chunks_.clear();
  Mix().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const engine::AudioClip& clip, float pitch) {
  // Pitch is baked in by resampling; steps of 1/100 keep the cache small.
  const int pitchKey = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 1, 1000);
  const auto key = std::make_pair(&clip, pitchKey);
  auto it = chunks_.find(key);
  // Only a clip about to be heard is made (a deferred clip renders here, once).
  const std::vector<float>& samples = clip.Samples();
  if (it != chunks_.end()) {
    if (it->second.samples == samples.data() && it->second.sampleCount == samples.size())
      return it->second.chunk;
    Mix().FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  if (clip.length() <= 0.0f || clip.channels < 1 || clip.channels > 8) {
    engine::Log::Warn("audio clip '{}' has no playable samples ({} Hz, {} channels, {} samples)",
                      clip.name, clip.sampleRate, clip.channels, samples.size());
    return nullptr;
  }
  // Claiming a higher source rate makes the sound shorter and higher: at 44100 Hz and pitch 1.5
  // the samples are taken as 66150 Hz, so a 44100 Hz device gets two thirds as many frames.
  const int srcRate =
      std::max(1, static_cast<int>(std::lround(clip.sampleRate * pitchKey / 100.0)));
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels), srcRate, format_,
                        static_cast<Uint8>(channels_), freq_) < 0) {
    engine::Log::Warn("audio clip '{}' cannot be converted: {}", clip.name, SDL_GetError());
    return nullptr;
  }
  Chunk c;
  const size_t frames = static_cast<size_t>(clip.frameCount());
  const size_t bytes = frames * static_cast<size_t>(clip.channels) * sizeof(float);
  // SDL converts in place, so the buffer needs room for the largest stage: 4000 bytes with a
  // len_mult of 2 take 8000.
  c.data.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::copy_n(reinterpret_cast<const uint8_t*>(samples.data()), bytes, c.data.begin());
  cvt.len = static_cast<int>(bytes);
  cvt.buf = c.data.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    engine::Log::Warn("audio clip '{}' conversion failed: {}", clip.name, SDL_GetError());
    return nullptr;
  }
  c.data.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  c.chunk = Mix().QuickLoad_RAW(c.data.data(), static_cast<Uint32>(c.data.size()));
  if (!c.chunk) {
    engine::Log::Warn("audio clip '{}' could not be loaded into the mixer: {}", clip.name,
                      SDL_GetError());
    return nullptr;
  }
  c.samples = samples.data();
  c.sampleCount = samples.size();
  Mix_Chunk* chunk = c.chunk;
  // Moving the vector keeps its buffer where it is, so the pointer inside the mixer chunk stays
  // good.
  chunks_.emplace(key, std::move(c));
  return chunk;
}

int SdlAudioBackend::StartChannel(Mix_Chunk* chunk, bool loop, float volume) {
  int ch = Mix().PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
  if (ch < 0 && channelCount_ < kMaxChannels) {
    // Every channel is busy: open more rather than drop the sound.
    channelCount_ = std::min(channelCount_ * 2, kMaxChannels);
    Mix().AllocateChannels(channelCount_);
    // Channels go 32, 64, 128; the owner list grows along so the new numbers can index it.
    channelOwner_.resize(static_cast<size_t>(channelCount_), nullptr);
    ch = Mix().PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
  }
  if (ch < 0) {
    engine::Log::Debug("audio: no free channel ({})", SDL_GetError());
    return -1;
  }
  // Set on every start, because a channel keeps the volume of the sound before it.
  Mix().Volume(ch, MixVolume(volume));
  return ch;
}

void SdlAudioBackend::Play(engine::AudioSource& source) {
  // Ends the old sound even when there is no clip to play, and leaves a source one main channel at
  // most.
  Stop(source);
  if (!source.clip) return;
  Mix_Chunk* chunk = ChunkFor(*source.clip, source.pitch);
  if (!chunk) return;
  const int ch = StartChannel(chunk, source.loop, source.EffectiveVolume());
  if (ch < 0) return;
  channelOwner_[static_cast<size_t>(ch)] = &source;
  sourceChannel_[&source] = ch;
}

void SdlAudioBackend::Stop(engine::AudioSource& source) {
  auto it = sourceChannel_.find(&source);
  if (it == sourceChannel_.end()) return;
  const int ch = it->second;
  // Another sound may have taken the channel since; halting it then would cut that one off.
  if (channelOwner_[static_cast<size_t>(ch)] == &source) {
    Mix().HaltChannel(ch);
    channelOwner_[static_cast<size_t>(ch)] = nullptr;
  }
  sourceChannel_.erase(it);
}

void SdlAudioBackend::PlayOneShot(engine::AudioSource& source, const engine::AudioClip& clip,
                                  float volume) {
  // The source lends only its pitch here; its main sound plays on, and a later Stop does not reach
  // the one-shot.
  Mix_Chunk* chunk = ChunkFor(clip, source.pitch);
  if (!chunk) return;
  const int ch = StartChannel(chunk, false, volume);
  // A one-shot may take over a channel a finished main sound used to hold.
  if (ch >= 0) channelOwner_[static_cast<size_t>(ch)] = nullptr;
}

void SdlAudioBackend::SetVolume(engine::AudioSource& source, float volume) {
  auto it = sourceChannel_.find(&source);
  if (it != sourceChannel_.end() && channelOwner_[static_cast<size_t>(it->second)] == &source)
    Mix().Volume(it->second, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(const engine::AudioSource& source) const {
  auto it = sourceChannel_.find(&source);
  if (it == sourceChannel_.end()) return false;
  // A busy channel alone proves nothing, as it may be playing another sound by now.
  return channelOwner_[static_cast<size_t>(it->second)] == &source && Mix().Playing(it->second);
}

void SdlAudioBackend::Update(float) {
  // Forget main sounds that ended, so their channels read as free to the next Play.
  for (auto it = sourceChannel_.begin(); it != sourceChannel_.end();) {
    const int ch = it->second;
    // An entry goes when its channel was taken over or fell silent. The owner slot is cleared only
    // if it still names this source, so a new owner is left alone.
    if (channelOwner_[static_cast<size_t>(ch)] != it->first || !Mix().Playing(ch)) {
      if (channelOwner_[static_cast<size_t>(ch)] == it->first)
        channelOwner_[static_cast<size_t>(ch)] = nullptr;
      it = sourceChannel_.erase(it);
    } else {
      ++it;
    }
  }
}

// After Stop neither table holds the source's address, so nothing here can follow it later.
void SdlAudioBackend::Forget(engine::AudioSource& source) { Stop(source); }

}  // namespace platform
