#pragma once
// The game's own software mixer: voices on buses, each bus with a gain, a master with a limiter,
// stereo panning, fades on every start and stop, the ride's bed ducked under the sounds that must
// stand out, and live voices (AudioStream) heard once however many voices play them.
//
// Thread use: the game calls everything but Render on its thread; the audio device (or an
// offline capture) calls Render. The game's calls never wait for the mix: they are queued and
// taken up at the start of the next chunk the device renders, and what the game asks back
// (whether a voice still plays) is answered from its own record of the voices, kept in step
// with the frames the device has rendered.
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"

namespace engine {

struct MixVoiceRequest {
  AudioClipPtr clip;
  bool loop = false;
  float pitch = 1.0f;
  float gain = 1.0f;
  float pan = 0.0f;
  AudioBus bus = AudioBus::Effects;
  float duckRideDb = 0.0f;
  bool holdUnderLive = false;
  float fadeOutSeconds = 0.03f;
};

class Mixer {
 public:
  using VoiceId = std::uint32_t;            // 0 is no voice
  static constexpr float kCeiling = 0.89f;  // -1 dBFS: a 16-bit sample never reaches full scale

  explicit Mixer(int sampleRate);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  int sampleRate() const { return rate_; }

  VoiceId Play(const MixVoiceRequest& request);
  // Fades the voice out over its own stop fade; a looping clip with notes rings to its next
  // note first.
  void Stop(VoiceId id);
  void SetGain(VoiceId id, float gain);
  void SetPan(VoiceId id, float pan);
  // Sounding and not asked to stop.
  bool IsPlaying(VoiceId id) const;
  // Voices still heard, fading ones included.
  int sounding() const;

  // The player's gains (options) and the mix's own balance per bus; the two multiply.
  void SetUserGains(const AudioBusGains& gains);
  void SetTrims(const AudioBusGains& trims);

  // Audio thread: the next `frames` interleaved stereo frames, never past kCeiling.
  void Render(float* stereo, int frames);
  float lowestLimiterGain() const { return lowest_.load(std::memory_order_relaxed); }
  // Game thread: frees the voices that have ended and forgets them.
  void Reap();

 private:
  struct Voice;
  // One chunk of a live stream, shared by the voices that play it.
  struct LiveBlock {
    AudioStream* stream = nullptr;
    std::vector<float> samples;
    bool filled = false;
  };
  void RenderChunk(float* stereo, int frames);
  void MixVoice(Voice& v, float* stereo, int frames, float busGain);
  const float* LiveSamples(AudioStream* stream, int frames);
  void UpdateEnvelopes(int frames);
  Voice* Find(VoiceId id);

  // What the game asked since the device last took its requests.
  struct Requests {
    std::vector<std::unique_ptr<Voice>> plays;
    std::vector<VoiceId> stops;
    std::vector<std::pair<VoiceId, float>> gains, pans;
    bool userSet = false, trimsSet = false;
    AudioBusGains user, trims;
  };
  // The game's own record of a voice: when it ends on the device's frame count.
  struct Shadow {
    std::int64_t endsAt = std::numeric_limits<std::int64_t>::max();
    bool stopped = false;
  };
  void TakeRequests();
  void Start(std::unique_ptr<Voice> v);
  void StopNow(Voice& v);

  int rate_;
  // Game thread only.
  VoiceId nextId_ = 1;
  std::unordered_map<VoiceId, Shadow> shadows_;
  // Shared, each behind its own short lock.
  std::mutex requestMutex_;
  Requests requests_;
  std::mutex finishedMutex_;
  std::vector<std::unique_ptr<Voice>> finished_;  // freed by the game's thread, not the device's
  std::atomic<std::int64_t> rendered_{0};         // frames the device has taken
  std::atomic<int> sounding_{0};
  std::atomic<float> lowest_{1.0f};
  // Device thread only.
  Requests taken_;
  std::vector<std::unique_ptr<Voice>> voices_;
  std::vector<LiveBlock> live_;
  AudioBusGains user_, trim_;
  float rideDuck_ = 1.0f;  // linear gain on the ride's buses
  Limiter limiter_;
};

}  // namespace engine
