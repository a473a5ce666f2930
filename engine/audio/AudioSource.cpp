#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::string OwnerPath(const AudioSource& s) {
  return s.gameObject() ? s.gameObject()->Path() : std::string("(no object)");
}

// The running world's audio system, if this source belongs to it.
AudioSystem* SystemOf(const AudioSource& s) {
  Engine* e = Engine::Current();
  AudioSystem* sys = e ? e->FindSystem<AudioSystem>() : nullptr;
  return sys && sys->Has(&s) ? sys : nullptr;
}

// The same for starting a sound, which is worth a line when it cannot happen.
AudioSystem* SystemToPlay(const AudioSource& s) {
  AudioSystem* sys = SystemOf(s);
  if (!sys) Log::Warn("audio: {} is not in the running world; nothing plays", OwnerPath(s));
  return sys;
}

bool CanSound(const AudioSource& s, const char* what) {
  if (!s.gameObject() || !s.gameObject()->activeInHierarchy()) {
    Log::Warn("audio: cannot {} on {}: its object is not active", what, OwnerPath(s));
    return false;
  }
  return true;
}

}  // namespace

float AudioSource::EffectiveVolume() const {
  if (mute) return 0.0f;
  // Each factor is clamped before multiplying, so a volume of 2 with the listener at 0.5 gives
  // 0.5, not 1.
  return std::clamp(volume, 0.0f, 1.0f) * std::clamp(AudioListener::volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
  AudioSystem* sys = SystemToPlay(*this);
  if (!sys || !CanSound(*this, "play")) return;
  if (!clip) {
    Log::Warn("audio: {} has no clip to play", OwnerPath(*this));
    return;
  }
  Log::Debug("audio: play {} on {}", clip->name, OwnerPath(*this));
  sys->backend().Play(*this);
  // Records the starting volume, so AudioSystem::EndFrame calls SetVolume only once the effective
  // volume differs from it.
  sys->NotePlayed(this, EffectiveVolume());
}

void AudioSource::Stop() {
  if (AudioSystem* sys = SystemOf(*this)) sys->backend().Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  AudioSystem* sys = SystemToPlay(*this);
  if (!sys || !CanSound(*this, "play a one-shot")) return;
  if (!oneShot) {
    Log::Warn("audio: PlayOneShot on {} without a clip", OwnerPath(*this));
    return;
  }
  Log::Debug("audio: play {} on {}", oneShot->name, OwnerPath(*this));
  sys->backend().PlayOneShot(*this, oneShot, EffectiveVolume() * std::max(volumeScale, 0.0f));
}

bool AudioSource::isPlaying() const {
  AudioSystem* sys = SystemOf(*this);
  return sys && sys->backend().IsPlaying(*this);
}

void AudioSource::OnAttached() { Engine::Current()->System<AudioSystem>().Add(this); }

void AudioSource::OnDetached() {
  if (AudioSystem* sys = Engine::Current()->FindSystem<AudioSystem>()) sys->Remove(this);
}

}  // namespace engine
