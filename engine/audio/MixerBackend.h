#pragma once
// The engine's sources played through the game's own mixer (Mixer.h). What renders the mix is
// the subclass's business: a real device's callback, or an offline capture in step with the
// game's clock. It also keeps the time the game's thread spends in sound code, frame by frame.
#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipPreparer.h"
#include "engine/audio/Mixer.h"

namespace engine {

class MixerBackend : public AudioBackend {
 public:
  // waitForClips: a clip played before it is rendered is rendered there and then (a capture
  // must hear every sound from its start); otherwise it is left to the worker.
  MixerBackend(int sampleRate, bool waitForClips);
  ~MixerBackend() override;

  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void PlayOneShot(AudioSource& source, const AudioClipPtr& clip, float volume) override;
  void SetVolume(AudioSource& source, float volume) override;
  void SetPan(AudioSource& source, float pan) override;
  bool IsPlaying(const AudioSource& source) const override;
  void Update(float unscaledDeltaTime) override;
  void Forget(AudioSource& source) override;
  void SetBusGains(const AudioBusGains& user, const AudioBusGains& trims) override;
  void Prepare(const AudioClipPtr& clip) override;

  Mixer& mixer() { return mixer_; }
  ClipPreparer& preparer() { return preparer_; }

  // Game-thread time in sound code: the longest frame so far and how many went past 2 ms.
  double longestFrameMs() const { return longestMs_; }
  long framesOver2Ms() const { return over2Ms_; }
  long framesTimed() const { return frames_; }

 protected:
  // Times a stretch of game-thread sound work into the current frame, on the wall clock (what a
  // frame waits) and in the thread's processor time (what the work itself costs, without the
  // moments a busy machine gives the processor to others).
  class Timed {
   public:
    Timed(MixerBackend& b, const char* what);
    ~Timed();

   private:
    MixerBackend& b_;
    const char* what_;
    std::chrono::steady_clock::time_point start_;
    double cpuStart_;
  };

 private:
  Mixer::VoiceId Start(AudioSource& source, const AudioClipPtr& clip, float volume, bool loop);
  void ReportTiming() const;

  Mixer mixer_;
  bool waitForClips_;
  ClipPreparer preparer_;
  // Each source's own voices, oldest first (more than one only for a source that overlaps).
  std::unordered_map<const AudioSource*, std::vector<Mixer::VoiceId>> voices_;
  double frameMs_ = 0.0, longestMs_ = 0.0;
  double frameCpuMs_ = 0.0, longestCpuMs_ = 0.0;
  double longestCallMs_ = 0.0;
  const char* longestCall_ = "";
  long over2Ms_ = 0, frames_ = 0;
};

}  // namespace engine
