#pragma once
// Plays the engine's audio sources through SDL_mixer. Clips (float samples) are converted to
// the device's format once per clip and pitch, then played on mixer channels.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace platform {

class SdlAudioBackend : public engine::AudioBackend {
 public:
  // Opens the default audio device, or SDL's "dummy" driver when there is none (logged), so
  // the game runs the same either way. Null only when even that fails: the engine then stays on
  // its silent backend.
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void Play(engine::AudioSource& source) override;
  void Stop(engine::AudioSource& source) override;
  void PlayOneShot(engine::AudioSource& source, const engine::AudioClip& clip,
                   float volume) override;
  void SetVolume(engine::AudioSource& source, float volume) override;
  bool IsPlaying(const engine::AudioSource& source) const override;
  void Update(float unscaledDeltaTime) override;
  void Forget(engine::AudioSource& source) override;

  const std::string& driverName() const { return driver_; }
  bool usingDummyDriver() const { return driver_ == "dummy"; }

 private:
  SdlAudioBackend(std::string driver, int freq, uint16_t format, int channels);
  struct Chunk {
    std::vector<uint8_t> data;  // owned here: the mixer chunk points into it
    Mix_Chunk* chunk = nullptr;
    // What the key was made from, so a new clip that reuses a freed one's address is noticed.
    const float* samples = nullptr;
    size_t sampleCount = 0;
  };
  Mix_Chunk* ChunkFor(const engine::AudioClip& clip, float pitch);
  int StartChannel(Mix_Chunk* chunk, bool loop, float volume);

  std::string driver_;
  int freq_;
  uint16_t format_;
  int channels_;
  int channelCount_ = 32;
  std::map<std::pair<const engine::AudioClip*, int>, Chunk> chunks_;
  // Which source's main sound each mixer channel plays (one-shots are not listed).
  std::unordered_map<const engine::AudioSource*, int> sourceChannel_;
  std::vector<const engine::AudioSource*> channelOwner_;
};

}  // namespace platform
