#pragma once
#include <memory>
#include <string_view>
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

  // The player's volume per bus and on the master (0..1), by enum or by name ("master",
  // "music", "effects", ...; see AudioBus.h). An unknown name changes nothing and says false.
  void SetBusGain(AudioBus bus, float gain);
  bool SetBusGain(std::string_view name, float gain);
  void SetMasterGain(float gain);
  const AudioBusGains& busGains() const { return user_; }
  // The mix's own balance between the buses, set with the content.
  void SetBusTrims(const AudioBusGains& trims);

  void BeginFrame() override;
  void EndFrame() override;

 private:
  void StartPendingAwake();
  void PrepareNewClips();
  void SendGains();
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioSource*> pendingAwake_;
  std::unordered_map<const AudioSource*, float> playedVolume_;
  std::unordered_map<const AudioSource*, float> playedPan_;
  std::vector<AudioSource*> unprepared_;  // joined since the last frame; clips set by now
  AudioBusGains user_, trims_;
};

}  // namespace engine
