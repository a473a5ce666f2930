#pragma once
// Where sound actually goes. The window driver installs one that mixes real audio; the default
// is silent and only keeps time, so headless runs know when a clip has finished.
#include <unordered_map>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts source.clip from its beginning (looping when source.loop), at source.EffectiveVolume()
  // and source.pitch, replacing what the source played before.
  virtual void Play(AudioSource& source) = 0;
  virtual void Stop(AudioSource& source) = 0;
  // Plays `clip` once over the source's sound, at `volume` (already multiplied out).
  virtual void PlayOneShot(AudioSource& source, const AudioClipPtr& clip, float volume) = 0;
  // The source's effective volume changed while it plays.
  virtual void SetVolume(AudioSource& source, float volume) = 0;
  virtual bool IsPlaying(const AudioSource& source) const = 0;
  // Once per frame with the real time since the previous call.
  virtual void Update(float unscaledDeltaTime) = 0;
  // The source is going away: drop every reference to it (its one-shots may finish).
  virtual void Forget(AudioSource& source) { Stop(source); }
  // The source's pan changed while it plays.
  virtual void SetPan(AudioSource&, float) {}
  // The player's bus gains and the mix's balance.
  virtual void SetBusGains(const AudioBusGains& /*user*/, const AudioBusGains& /*trims*/) {}
  // A clip that will be played soon: a backend that hears samples makes them ahead of time.
  virtual void Prepare(const AudioClipPtr&) {}
};

class SilentAudioBackend : public AudioBackend {
 public:
  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void PlayOneShot(AudioSource& source, const AudioClipPtr& clip, float volume) override;
  void SetVolume(AudioSource&, float) override {}
  bool IsPlaying(const AudioSource& source) const override;
  void Update(float unscaledDeltaTime) override;

 private:
  struct Voice {
    float remaining = 0.0f;  // seconds of clip left at pitch 1
    float pitch = 1.0f;
    bool loop = false;
  };
  std::unordered_map<const AudioSource*, Voice> voices_;
};

}  // namespace engine
