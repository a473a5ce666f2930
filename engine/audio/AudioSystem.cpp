#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources_) backend_->Forget(*s);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The old backend's one-shots end with it. A real device may arrive while sources already
  // play (the window opens its sound once the first scene is on screen): they start again on
  // it, so music playing from the first frame is heard. Going back to silence carries nothing.
  std::vector<AudioSource*> playing;
  for (AudioSource* s : sources_) {
    if (backend && backend_->IsPlaying(*s)) playing.push_back(s);
    backend_->Forget(*s);
  }
  playedVolume_.clear();
  playedPan_.clear();
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  SendGains();
  // Everything the world holds will be wanted: the new backend may make it ahead of time.
  for (AudioSource* s : sources_) backend_->Prepare(s->clip);
  for (AudioSource* s : playing) {
    backend_->Play(*s);
    playedVolume_[s] = s->EffectiveVolume();
  }
}

void AudioSystem::Add(AudioSource* s) {
  if (Has(s)) return;
  sources_.push_back(s);
  unprepared_.push_back(s);
  // Whether it plays on awake is known once its object has entered the world (after attach).
  if (s->playOnAwake) pendingAwake_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
  auto it = std::find(sources_.begin(), sources_.end(), s);
  if (it == sources_.end()) return;
  backend_->Forget(*s);
  sources_.erase(it);
  std::erase(pendingAwake_, s);
  std::erase(unprepared_, s);
  playedVolume_.erase(s);
  playedPan_.erase(s);
}

bool AudioSystem::Has(const AudioSource* s) const {
  return std::find(sources_.begin(), sources_.end(), s) != sources_.end();
}

void AudioSystem::NotePlayed(AudioSource* s, float volume) {
  playedVolume_[s] = volume;
  playedPan_[s] = s->panStereo;
}

void AudioSystem::SetBusGain(AudioBus bus, float gain) {
  user_[bus] = std::clamp(gain, 0.0f, 1.0f);
  SendGains();
}

bool AudioSystem::SetBusGain(std::string_view name, float gain) {
  if (!user_.Set(name, gain)) return false;
  SendGains();
  return true;
}

void AudioSystem::SetMasterGain(float gain) {
  user_.master = std::clamp(gain, 0.0f, 1.0f);
  SendGains();
}

void AudioSystem::SetBusTrims(const AudioBusGains& trims) {
  trims_ = trims;
  SendGains();
}

void AudioSystem::SendGains() { backend_->SetBusGains(user_, trims_); }

// A scene's sources have their clips once the scene is built; a backend that hears them starts
// making their samples then, during the load, instead of at their first play.
void AudioSystem::PrepareNewClips() {
  if (unprepared_.empty()) return;
  for (AudioSource* s : unprepared_) backend_->Prepare(s->clip);
  unprepared_.clear();
}

void AudioSystem::StartPendingAwake() {
  if (pendingAwake_.empty()) return;
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (AudioSource* s : pending)
    if (Has(s) && s->playOnAwake && s->clip && s->gameObject()->activeInHierarchy() &&
        !backend_->IsPlaying(*s))
      s->Play();
}

void AudioSystem::BeginFrame() {
  backend_->Update(Time::unscaledDeltaTime);
  PrepareNewClips();
  StartPendingAwake();
}

void AudioSystem::EndFrame() {
  StartPendingAwake();
  for (AudioSource* s : sources_) {
    if (!backend_->IsPlaying(*s)) continue;
    if (!s->gameObject()->activeInHierarchy()) {
      backend_->Stop(*s);
      continue;
    }
    const float v = s->EffectiveVolume();
    auto it = playedVolume_.find(s);
    if (it == playedVolume_.end() || it->second != v) {
      backend_->SetVolume(*s, v);
      playedVolume_[s] = v;
    }
    auto pan = playedPan_.find(s);
    if (pan == playedPan_.end() || pan->second != s->panStereo) {
      backend_->SetPan(*s, s->panStereo);
      playedPan_[s] = s->panStereo;
    }
  }
}

}  // namespace engine
