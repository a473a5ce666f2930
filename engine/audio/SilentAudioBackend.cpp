#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void SilentAudioBackend::Play(AudioSource& source) {
  const float length = source.clip ? source.clip->length() : 0.0f;
  if (length <= 0.0f) {
    voices_.erase(&source);
    return;
  }
  // A pitch of zero or below is stored as 0, so that voice never runs down and lasts until
  // stopped.
  voices_[&source] = Voice{length, source.pitch > 0.0f ? source.pitch : 0.0f, source.loop};
}

void SilentAudioBackend::Stop(AudioSource& source) { voices_.erase(&source); }

// One-shots are heard, not tracked: nothing asks whether they still sound.
void SilentAudioBackend::PlayOneShot(AudioSource&, const AudioClipPtr&, float) {}

bool SilentAudioBackend::IsPlaying(const AudioSource& source) const {
  return voices_.count(&source) > 0;
}

void SilentAudioBackend::Update(float unscaledDeltaTime) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // At pitch 2 a 3 second clip ends after 1.5 real seconds.
    if (!v.loop) v.remaining -= unscaledDeltaTime * v.pitch;
    if (!v.loop && v.remaining <= 0.0f)
      it = voices_.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
