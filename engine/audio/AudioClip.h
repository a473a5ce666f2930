#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples in -1..1.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;

  // Seconds of sound (0 for a clip without samples or with a bad format).
  float length() const;
  int frameCount() const;

  static std::shared_ptr<AudioClip> Create(const std::string& name, int sampleRate, int channels,
                                           std::vector<float> samples);
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
