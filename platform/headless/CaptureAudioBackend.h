#pragma once
// Hears a headless run: the game's mixer rendered in step with the fixed clock into a 16-bit
// stereo WAV file, exactly what the device would have played, with no device and no real time.
// Every clip is rendered when it is first played, so nothing starts late.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/MixerBackend.h"

namespace platform {

class CaptureAudioBackend : public engine::MixerBackend {
 public:
  static constexpr int kRate = 44100;
  explicit CaptureAudioBackend(const std::string& path);
  ~CaptureAudioBackend() override;  // finishes the file
  bool ok() const { return file_ != nullptr; }
  void Update(float unscaledDeltaTime) override;
  // Each start is also listed, with its time, in FILE.events ("seconds source"), so a report can
  // find the moments to measure.
  void Play(engine::AudioSource& source) override;
  void PlayOneShot(engine::AudioSource& source, const engine::AudioClipPtr& clip,
                   float volume) override;

 private:
  void Finish();
  void Note(const engine::AudioSource& source);
  std::FILE* file_ = nullptr;
  std::FILE* events_ = nullptr;
  std::string path_;
  double owed_ = 0.0;  // frames the clock has passed and the file has not had yet
  long long frames_ = 0;
  std::vector<float> mix_;
  std::vector<short> pcm_;
};

}  // namespace platform
