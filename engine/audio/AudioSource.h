#pragma once
#include "engine/audio/AudioBus.h"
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

  // How the mixer treats the source (set with the scene, like the volume).
  AudioBus bus = AudioBus::Effects;
  float panStereo = 0.0f;  // -1 left .. 1 right; followed while the source plays
  // Sounds that may overlap: a Play while the last one still sounds starts another voice, the
  // oldest past this many fading out (a burst of close passes is heard whole).
  int voices = 1;
  // While it sounds, the engine, wind and traffic step back by this much (dB, 0 = not at all).
  float duckRideDb = 0.0f;
  // Held silent while a live voice plays on the same bus (the idle under the running motor).
  bool holdUnderLive = false;
  // A stop fades out over this long instead of cutting.
  float fadeOutSeconds = 0.03f;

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
