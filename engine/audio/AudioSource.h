#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a clip from its object. Play restarts the clip; PlayOneShot layers a clip over whatever
// plays (it is not stopped by Stop and does not count for isPlaying). A source on an inactive
// object cannot start, and stops when its object is switched off or destroyed.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  void Play();
  void Stop();
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  bool isPlaying() const;

  // volume × listener volume, 0 when muted: what the backend should play at.
  float EffectiveVolume() const;

  void OnAttached() override;
  void OnDetached() override;
};

}  // namespace engine
