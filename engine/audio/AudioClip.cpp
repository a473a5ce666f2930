#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace engine {

const std::vector<float>& AudioClip::Samples() const {
  if (Rendered()) return samples_;
  std::lock_guard lock(renderMutex_);
  if (Rendered()) return samples_;  // another thread made them while this one waited
  std::function<std::vector<float>()> render = std::move(render_);
  render_ = nullptr;
  samples_ = render();
  const size_t want =
      static_cast<size_t>(frames_) * static_cast<size_t>(channels > 0 ? channels : 0);
  if (samples_.size() != want) {
    Log::Error("audio: clip '{}' rendered {} samples where {} were declared; it is fitted to that",
               name, samples_.size(), want);
    samples_.resize(want, 0.0f);
  }
  rendered_.store(true, std::memory_order_release);
  return samples_;
}

int AudioClip::frameCount() const {
  if (channels <= 0) return 0;
  return frames_;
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
  // Integer division leaves a partial last frame uncounted: 7 stereo samples give 3 frames.
  clip->frames_ =
      channels > 0 ? static_cast<int>(samples.size() / static_cast<size_t>(channels)) : 0;
  clip->samples_ = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(const std::string& name, int sampleRate,
                                                     int channels, int frames,
                                                     std::function<std::vector<float>()> render) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  clip->frames_ = frames > 0 ? frames : 0;
  clip->render_ = std::move(render);
  if (clip->render_)
    clip->rendered_.store(false, std::memory_order_release);
  else
    clip->samples_.assign(static_cast<size_t>(clip->frames_) * (channels > 0 ? channels : 0), 0.0f);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateLive(const std::string& name, int sampleRate,
                                                 int frames, AudioStreamPtr stream) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  clip->channels = 1;
  clip->frames_ = frames > 0 ? frames : 0;
  clip->stream = std::move(stream);
  return clip;
}

}  // namespace engine
