#include "platform/headless/CaptureAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

void PutLe(std::FILE* f, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), f);
}

void WriteHeader(std::FILE* f, std::uint32_t dataBytes) {
  std::fputs("RIFF", f);
  PutLe(f, 36 + dataBytes, 4);
  std::fputs("WAVEfmt ", f);
  PutLe(f, 16, 4);
  PutLe(f, 1, 2);  // PCM
  PutLe(f, 2, 2);  // stereo
  PutLe(f, CaptureAudioBackend::kRate, 4);
  PutLe(f, CaptureAudioBackend::kRate * 4, 4);
  PutLe(f, 4, 2);
  PutLe(f, 16, 2);
  std::fputs("data", f);
  PutLe(f, dataBytes, 4);
}

}  // namespace

CaptureAudioBackend::CaptureAudioBackend(const std::string& path)
    : engine::MixerBackend(kRate, true), path_(path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    engine::Log::Warn("audio capture: cannot write {}; the run is not recorded", path);
    return;
  }
  WriteHeader(file_, 0);
  events_ = std::fopen((path + ".events").c_str(), "w");
}

void CaptureAudioBackend::Note(const engine::AudioSource& source) {
  if (!events_) return;
  const engine::GameObject* owner = source.gameObject();
  std::fprintf(events_, "%.3f %s\n", static_cast<double>(frames_) / kRate,
               owner ? owner->name.c_str() : "?");
}

void CaptureAudioBackend::Play(engine::AudioSource& source) {
  Note(source);
  engine::MixerBackend::Play(source);
}

void CaptureAudioBackend::PlayOneShot(engine::AudioSource& source, const engine::AudioClipPtr& clip,
                                      float volume) {
  Note(source);
  engine::MixerBackend::PlayOneShot(source, clip, volume);
}

CaptureAudioBackend::~CaptureAudioBackend() { Finish(); }

void CaptureAudioBackend::Update(float unscaledDeltaTime) {
  engine::MixerBackend::Update(unscaledDeltaTime);
  if (!file_) return;
  owed_ += static_cast<double>(unscaledDeltaTime) * kRate;
  const int frames = static_cast<int>(owed_);
  if (frames <= 0) return;
  owed_ -= frames;
  mix_.resize(static_cast<size_t>(frames) * 2);
  pcm_.resize(mix_.size());
  mixer().Render(mix_.data(), frames);
  for (size_t i = 0; i < mix_.size(); ++i)
    pcm_[i] = static_cast<short>(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
  std::fwrite(pcm_.data(), sizeof(short), pcm_.size(), file_);
  frames_ += frames;
}

void CaptureAudioBackend::Finish() {
  if (events_) std::fclose(events_);
  events_ = nullptr;
  if (!file_) return;
  const auto bytes = static_cast<std::uint32_t>(std::min<long long>(frames_ * 4, 0xFFFFFFF0LL));
  std::fseek(file_, 0, SEEK_SET);
  WriteHeader(file_, bytes);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (closed)
    engine::Log::Info("audio capture: {:.1f} s written to {}", static_cast<double>(frames_) / kRate,
                      path_);
  else
    engine::Log::Warn("audio capture: finishing {} failed", path_);
}

}  // namespace platform
