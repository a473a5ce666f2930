#include "engine/audio/MixerBackend.h"

#include <algorithm>
#include <ctime>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
}  // namespace

MixerBackend::Timed::Timed(MixerBackend& b, const char* what)
    : b_(b), what_(what), start_(std::chrono::steady_clock::now()), cpuStart_(ThreadCpuMs()) {}

MixerBackend::Timed::~Timed() {
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  b_.frameMs_ += ms;
  b_.frameCpuMs_ += ThreadCpuMs() - cpuStart_;
  if (ms > b_.longestCallMs_) {
    b_.longestCallMs_ = ms;
    b_.longestCall_ = what_;
  }
}

MixerBackend::MixerBackend(int sampleRate, bool waitForClips)
    : mixer_(sampleRate), waitForClips_(waitForClips) {}

MixerBackend::~MixerBackend() { ReportTiming(); }

void MixerBackend::ReportTiming() const {
  if (frames_ == 0) return;
  Log::Info(
      "audio: the game's thread spent at most {:.2f} ms a frame in sound code ({} of {} "
      "frames over 2 ms); the limiter went down to {:.2f}",
      longestMs_, over2Ms_, frames_, mixer_.lowestLimiterGain());
}

Mixer::VoiceId MixerBackend::Start(AudioSource& source, const AudioClipPtr& clip, float volume,
                                   bool loop) {
  if (clip->frameCount() <= 0 || clip->sampleRate <= 0 || clip->channels < 1 ||
      clip->channels > 8) {
    Log::Warn("audio clip '{}' has no playable samples ({} Hz, {} channels, {} frames)", clip->name,
              clip->sampleRate, clip->channels, clip->frameCount());
    return 0;
  }
  if (!clip->Rendered()) {
    if (waitForClips_)
      clip->Samples();
    else
      preparer_.Request(clip);
  }
  MixVoiceRequest r;
  r.clip = clip;
  r.loop = loop;
  r.pitch = source.pitch;
  r.gain = volume;
  r.pan = source.panStereo;
  r.bus = source.bus;
  r.duckRideDb = source.duckRideDb;
  r.holdUnderLive = source.holdUnderLive;
  r.fadeOutSeconds = source.fadeOutSeconds;
  return mixer_.Play(r);
}

void MixerBackend::Play(AudioSource& source) {
  Timed timed(*this, "Play");
  if (!source.clip) return;
  std::vector<Mixer::VoiceId>& mine = voices_[&source];
  const int pool = std::max(1, source.voices);
  if (pool == 1) {
    for (Mixer::VoiceId id : mine) mixer_.Stop(id);
    mine.clear();
  } else {
    std::erase_if(mine, [&](Mixer::VoiceId id) { return !mixer_.IsPlaying(id); });
    while (static_cast<int>(mine.size()) >= pool) {
      mixer_.Stop(mine.front());
      mine.erase(mine.begin());
    }
  }
  if (Mixer::VoiceId id = Start(source, source.clip, source.EffectiveVolume(), source.loop))
    mine.push_back(id);
}

void MixerBackend::Stop(AudioSource& source) {
  Timed timed(*this, "Stop");
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  for (Mixer::VoiceId id : it->second) mixer_.Stop(id);
  voices_.erase(it);
}

void MixerBackend::PlayOneShot(AudioSource& source, const AudioClipPtr& clip, float volume) {
  Timed timed(*this, "PlayOneShot");
  if (clip) Start(source, clip, volume, false);
}

void MixerBackend::SetVolume(AudioSource& source, float volume) {
  Timed timed(*this, "SetVolume");
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  for (Mixer::VoiceId id : it->second) mixer_.SetGain(id, volume);
}

void MixerBackend::SetPan(AudioSource& source, float pan) {
  Timed timed(*this, "SetPan");
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  // Only the newest follows: an older pass keeps the side it was heard on.
  if (!it->second.empty()) mixer_.SetPan(it->second.back(), pan);
}

bool MixerBackend::IsPlaying(const AudioSource& source) const {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](Mixer::VoiceId id) { return mixer_.IsPlaying(id); });
}

void MixerBackend::Update(float) {
  {
    Timed timed(*this, "Update");
    for (auto it = voices_.begin(); it != voices_.end();) {
      std::erase_if(it->second, [&](Mixer::VoiceId id) { return !mixer_.IsPlaying(id); });
      it = it->second.empty() ? voices_.erase(it) : std::next(it);
    }
    mixer_.Reap();
  }
  longestMs_ = std::max(longestMs_, frameMs_);
  if (frameMs_ > 2.0) {
    ++over2Ms_;
    Log::Info(
        "audio: {:.2f} ms of sound code on the game's thread in one frame ({:.2f} ms of it in "
        "{}, {:.2f} ms of processor time)",
        frameMs_, longestCallMs_, longestCall_, frameCpuMs_);
  }
  longestCpuMs_ = std::max(longestCpuMs_, frameCpuMs_);
  longestCallMs_ = 0.0;
  frameCpuMs_ = 0.0;
  ++frames_;
  frameMs_ = 0.0;
}

void MixerBackend::Forget(AudioSource& source) { Stop(source); }

void MixerBackend::SetBusGains(const AudioBusGains& user, const AudioBusGains& trims) {
  mixer_.SetUserGains(user);
  mixer_.SetTrims(trims);
}

void MixerBackend::Prepare(const AudioClipPtr& clip) {
  Timed timed(*this, "Prepare");
  if (clip && !clip->stream) preparer_.Request(clip);
}

}  // namespace engine
