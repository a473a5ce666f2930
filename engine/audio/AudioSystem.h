#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

// Keeps the world's audio sources and the backend. Each frame it advances the backend, starts
// sources that play on awake, stops sources whose object was switched off and passes volume
// changes (a source's volume, mute, the listener volume) to the backend.
class AudioSystem : public SystemBase {
 public:
  SystemOrder order() const override { return SystemOrder::Audio; }
  AudioSystem();
  ~AudioSystem() override;

  // The driver's real backend; null restores the silent one. Sources playing when a real one
  // arrives play on from their clip's start there.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  void Add(AudioSource* s);
  void Remove(AudioSource* s);
  bool Has(const AudioSource* s) const;
  const std::vector<AudioSource*>& Sources() const { return sources_; }

  // Called by AudioSource::Play so volume tracking starts from the played volume.
  void NotePlayed(AudioSource* s, float volume);

  void BeginFrame() override;
  void EndFrame() override;

 private:
  void StartPendingAwake();
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioSource*> pendingAwake_;
  std::unordered_map<const AudioSource*, float> playedVolume_;
};

}  // namespace engine
