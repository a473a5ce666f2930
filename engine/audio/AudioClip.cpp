#include "engine/audio/AudioClip.h"

namespace engine {

int AudioClip::frameCount() const {
  if (channels <= 0) return 0;
  return static_cast<int>(samples.size() / static_cast<size_t>(channels));
}

float AudioClip::length() const {
  if (sampleRate <= 0) return 0.0f;
  return static_cast<float>(frameCount()) / static_cast<float>(sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int sampleRate, int channels,
                                             std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  clip->samples = std::move(samples);
  return clip;
}

}  // namespace engine
