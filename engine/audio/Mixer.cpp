#include "engine/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr int kChunk = 256;             // envelopes, ducking and panning move once per chunk
constexpr float kStartFade = 0.004f;    // even a sound that starts hard starts without a click
constexpr float kHandOverFade = 0.03f;  // a live voice taking over from another on its stream
constexpr float kNoteRingFade = 0.006f;
constexpr float kDuckAttack = 0.015f, kDuckRelease = 0.45f;
constexpr float kHoldAttack = 0.04f, kHoldRelease = 0.35f;

float Coefficient(float seconds, int frames, int rate) {
  return 1.0f - std::exp(-static_cast<float>(frames) / (seconds * static_cast<float>(rate)));
}

// Balance panning: the near side stays at full level, the far side falls away, so a sound in the
// middle is as loud as it was in mono.
void PanGains(float pan, float& left, float& right) {
  const float p = std::clamp(pan, -1.0f, 1.0f);
  constexpr float kHalfPi = 1.57079632679f;
  left = p > 0.0f ? std::cos(p * kHalfPi) : 1.0f;
  right = p < 0.0f ? std::cos(-p * kHalfPi) : 1.0f;
}

}  // namespace

struct Mixer::Voice {
  VoiceId id = 0;
  AudioClipPtr clip;
  const float* samples = nullptr;  // once the clip is rendered
  AudioStream* stream = nullptr;
  double frames = 0.0;  // clip length in clip frames
  int channels = 1;
  double pos = 0.0;  // in clip frames
  double step = 1.0;
  bool loop = false;
  AudioBus bus = AudioBus::Effects;
  float gain = 1.0f, gainTarget = 1.0f;
  float pan = 0.0f, panTarget = 0.0f;
  float duckDb = 0.0f;
  bool hold = false;
  float holdEnv = 1.0f;
  float env = 0.0f, envStep = 0.0f;  // linear fade, per output frame
  float fadeOut = 0.03f;
  bool stopping = false, done = false;
  double ringFrames = -1.0;  // output frames left before a note-ringing stop begins its fade
};

Mixer::Mixer(int sampleRate) : rate_(sampleRate), limiter_(sampleRate, kCeiling) {}

Mixer::~Mixer() = default;

Mixer::Voice* Mixer::Find(VoiceId id) {
  for (auto& v : voices_)
    if (v->id == id) return v.get();
  return nullptr;
}

Mixer::VoiceId Mixer::Play(const MixVoiceRequest& r) {
  if (!r.clip || r.clip->frameCount() <= 0) return 0;
  auto v = std::make_unique<Voice>();
  v->clip = r.clip;
  v->stream = r.clip->stream.get();
  v->frames = r.clip->frameCount();
  v->channels = std::max(1, r.clip->channels);
  const double rate = r.clip->sampleRate > 0 ? r.clip->sampleRate : rate_;
  // A live voice is made at the device's pace; pitch belongs to its controls.
  v->step = v->stream ? 1.0 : std::max(0.01f, r.pitch) * rate / rate_;
  v->loop = r.loop;
  v->bus = r.bus;
  v->gain = v->gainTarget = std::clamp(r.gain, 0.0f, 1.0f);
  v->pan = v->panTarget = std::clamp(r.pan, -1.0f, 1.0f);
  v->duckDb = std::min(r.duckRideDb, 0.0f);
  v->hold = r.holdUnderLive;
  v->fadeOut = std::max(r.fadeOutSeconds, 0.002f);
  const float fadeIn = v->stream ? kHandOverFade : kStartFade;
  v->envStep = 1.0f / (fadeIn * static_cast<float>(rate_));
  v->id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  const VoiceId id = v->id;
  Shadow shadow;
  // It starts with the device's next chunk, so its end is counted from one chunk on.
  if (!r.loop)
    shadow.endsAt = rendered_.load(std::memory_order_relaxed) + kChunk +
                    static_cast<std::int64_t>(std::ceil(v->frames / v->step));
  shadows_[id] = shadow;
  std::lock_guard lock(requestMutex_);
  requests_.plays.push_back(std::move(v));
  return id;
}

void Mixer::Stop(VoiceId id) {
  auto it = shadows_.find(id);
  if (it == shadows_.end() || it->second.stopped) return;
  it->second.stopped = true;
  std::lock_guard lock(requestMutex_);
  requests_.stops.push_back(id);
}

void Mixer::SetGain(VoiceId id, float gain) {
  std::lock_guard lock(requestMutex_);
  requests_.gains.emplace_back(id, std::clamp(gain, 0.0f, 1.0f));
}

void Mixer::SetPan(VoiceId id, float pan) {
  std::lock_guard lock(requestMutex_);
  requests_.pans.emplace_back(id, std::clamp(pan, -1.0f, 1.0f));
}

bool Mixer::IsPlaying(VoiceId id) const {
  auto it = shadows_.find(id);
  return it != shadows_.end() && !it->second.stopped &&
         rendered_.load(std::memory_order_relaxed) < it->second.endsAt;
}

int Mixer::sounding() const { return sounding_.load(std::memory_order_relaxed); }

void Mixer::SetUserGains(const AudioBusGains& gains) {
  std::lock_guard lock(requestMutex_);
  requests_.user = gains;
  requests_.userSet = true;
}

void Mixer::SetTrims(const AudioBusGains& trims) {
  std::lock_guard lock(requestMutex_);
  requests_.trims = trims;
  requests_.trimsSet = true;
}

void Mixer::Reap() {
  std::vector<std::unique_ptr<Voice>> freed;
  {
    std::lock_guard lock(finishedMutex_);
    freed.swap(finished_);
  }
  const std::int64_t now = rendered_.load(std::memory_order_relaxed);
  std::erase_if(shadows_,
                [&](const auto& s) { return s.second.stopped || s.second.endsAt <= now; });
}

void Mixer::Start(std::unique_ptr<Voice> v) {
  // A held voice starting while its bus's live voice runs starts held.
  if (v->hold)
    for (const auto& o : voices_)
      if (o->stream && o->bus == v->bus && !o->stopping) v->holdEnv = 0.0f;
  if (v->stream) {
    // One voice per live stream: the one sounding hands over to the new one.
    for (auto& o : voices_)
      if (o->stream == v->stream && !o->stopping) {
        o->stopping = true;
        o->envStep = -1.0f / (kHandOverFade * static_cast<float>(rate_));
      }
  }
  voices_.push_back(std::move(v));
}

void Mixer::StopNow(Voice& v) {
  if (v.stopping) return;
  v.stopping = true;
  const std::vector<int>& notes = v.clip->noteStarts;
  if (v.loop && !notes.empty()) {
    // Ring on to the next note's start, then fade quickly.
    const double at = v.pos;
    double next = notes.front() + v.frames;
    for (int n : notes)
      if (n > at) {
        next = n;
        break;
      }
    const double fadeFrames = kNoteRingFade * rate_;
    v.ringFrames = std::max(0.0, (next - at) / v.step - fadeFrames);
    v.fadeOut = kNoteRingFade;
    return;
  }
  v.envStep = -1.0f / (v.fadeOut * static_cast<float>(rate_));
}

void Mixer::TakeRequests() {
  {
    std::lock_guard lock(requestMutex_);
    std::swap(taken_, requests_);
  }
  for (auto& v : taken_.plays) Start(std::move(v));
  for (VoiceId id : taken_.stops)
    if (Voice* v = Find(id)) StopNow(*v);
  for (const auto& [id, gain] : taken_.gains)
    if (Voice* v = Find(id)) v->gainTarget = gain;
  for (const auto& [id, pan] : taken_.pans)
    if (Voice* v = Find(id)) v->panTarget = pan;
  if (taken_.userSet) user_ = taken_.user;
  if (taken_.trimsSet) trim_ = taken_.trims;
  taken_.plays.clear();
  taken_.stops.clear();
  taken_.gains.clear();
  taken_.pans.clear();
  taken_.userSet = taken_.trimsSet = false;
}

void Mixer::Render(float* stereo, int frames) {
  for (int done = 0; done < frames; done += kChunk) {
    const int n = std::min(kChunk, frames - done);
    TakeRequests();
    RenderChunk(stereo + 2 * done, n);
    limiter_.Process(stereo + 2 * done, n);
    rendered_.fetch_add(n, std::memory_order_relaxed);
    // Finished voices leave the list here but are freed by the game's thread (a clip's last
    // owner may be a voice, and freeing megabytes is no job for the device's thread).
    if (std::any_of(voices_.begin(), voices_.end(), [](const auto& v) { return v->done; })) {
      std::lock_guard lock(finishedMutex_);
      for (auto& v : voices_)
        if (v->done) finished_.push_back(std::move(v));
      std::erase(voices_, nullptr);
    }
    sounding_.store(static_cast<int>(voices_.size()), std::memory_order_relaxed);
  }
  lowest_.store(limiter_.lowestGain(), std::memory_order_relaxed);
}

void Mixer::UpdateEnvelopes(int frames) {
  std::array<bool, kAudioBusCount> liveOn{};
  float duckDb = 0.0f;
  for (const auto& v : voices_) {
    if (v->done) continue;
    if (v->stream && !v->stopping) liveOn[static_cast<size_t>(v->bus)] = true;
    if (v->duckDb < 0.0f && !v->stopping) duckDb = std::min(duckDb, v->duckDb);
  }
  const float duckTarget = std::pow(10.0f, duckDb / 20.0f);
  rideDuck_ += (duckTarget - rideDuck_) *
               Coefficient(duckTarget < rideDuck_ ? kDuckAttack : kDuckRelease, frames, rate_);
  for (auto& v : voices_) {
    if (!v->hold) continue;
    const float target = liveOn[static_cast<size_t>(v->bus)] ? 0.0f : 1.0f;
    v->holdEnv += (target - v->holdEnv) *
                  Coefficient(target < v->holdEnv ? kHoldAttack : kHoldRelease, frames, rate_);
  }
}

const float* Mixer::LiveSamples(AudioStream* stream, int frames) {
  for (LiveBlock& b : live_)
    if (b.stream == stream) {
      if (!b.filled) {
        b.samples.resize(static_cast<size_t>(frames));
        stream->Render(b.samples.data(), frames);
        b.filled = true;
      }
      return b.samples.data();
    }
  LiveBlock& b = live_.emplace_back();
  b.stream = stream;
  b.samples.resize(static_cast<size_t>(frames));
  stream->Render(b.samples.data(), frames);
  b.filled = true;
  return b.samples.data();
}

void Mixer::RenderChunk(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * frames, 0.0f);
  UpdateEnvelopes(frames);
  for (LiveBlock& b : live_) b.filled = false;
  std::erase_if(live_, [&](const LiveBlock& b) {
    return std::none_of(voices_.begin(), voices_.end(),
                        [&](const auto& v) { return v->stream == b.stream; });
  });
  for (auto& v : voices_) {
    if (v->done) continue;
    const auto b = static_cast<size_t>(v->bus);
    float busGain = user_.bus[b] * trim_.bus[b];
    if (IsRideBus(v->bus)) busGain *= rideDuck_;
    MixVoice(*v, stereo, frames, busGain * user_.master * trim_.master);
  }
}

void Mixer::MixVoice(Voice& v, float* stereo, int frames, float busGain) {
  if (!v.samples && !v.stream && v.clip->Rendered()) v.samples = v.clip->Samples().data();
  const float* live = v.stream ? LiveSamples(v.stream, frames) : nullptr;
  // Gain and pan glide across the chunk, so a change never steps.
  const float gainFrom = v.gain * v.holdEnv;
  v.gain += (v.gainTarget - v.gain) * Coefficient(0.02f, frames, rate_);
  v.pan += (v.panTarget - v.pan) * Coefficient(0.03f, frames, rate_);
  const float gainTo = v.gain * v.holdEnv;
  float left = 0.0f, right = 0.0f;
  PanGains(v.pan, left, right);
  const float inv = 1.0f / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    if (v.ringFrames >= 0.0) {
      v.ringFrames -= 1.0;
      if (v.ringFrames < 0.0) v.envStep = -1.0f / (v.fadeOut * static_cast<float>(rate_));
    }
    v.env += v.envStep;
    if (v.env >= 1.0f) {
      v.env = 1.0f;
      if (v.envStep > 0.0f) v.envStep = 0.0f;
    } else if (v.env <= 0.0f && v.envStep < 0.0f) {
      v.done = true;
      return;
    }
    float sl = 0.0f, sr = 0.0f;
    if (live) {
      sl = sr = live[i];
    } else if (v.samples) {
      const auto at = static_cast<long>(v.pos);
      const float frac = static_cast<float>(v.pos - static_cast<double>(at));
      long next = at + 1;
      if (next >= static_cast<long>(v.frames)) next = v.loop ? 0 : at;
      const float* a = v.samples + at * v.channels;
      const float* n = v.samples + next * v.channels;
      sl = a[0] + (n[0] - a[0]) * frac;
      sr = v.channels > 1 ? a[1] + (n[1] - a[1]) * frac : sl;
    }
    const float g =
        busGain * v.env * (gainFrom + (gainTo - gainFrom) * static_cast<float>(i) * inv);
    stereo[2 * i] += sl * g * left;
    stereo[2 * i + 1] += sr * g * right;
    v.pos += v.step;
    if (v.pos >= v.frames) {
      if (!v.loop) {
        v.done = true;
        return;
      }
      v.pos -= v.frames;
    }
    // A live segment fades over its last moment unless a new one has taken over already.
    if (live && !v.loop && !v.stopping && v.frames - v.pos <= kHandOverFade * rate_) {
      v.stopping = true;
      v.envStep = -1.0f / (kHandOverFade * static_cast<float>(rate_));
    }
  }
}

}  // namespace engine
