#pragma once
// A sound made while it plays instead of read from samples: the motor, whose revs follow the
// bike. A clip that carries a stream plays it for the clip's length (or on and on when looping);
// every voice playing the same stream hears the one sound, so a new voice on it takes over from
// the old one without a seam.
//
// The game sets the controls on its own thread; the audio thread reads them while rendering.
#include <atomic>
#include <memory>

namespace engine {

class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Audio thread: writes the next `frames` mono samples, at the stream's sample rate.
  virtual void Render(float* out, int frames) = 0;

  // What the sound is asked to be: its fundamental (Hz) and how hard it works (0..1). Each
  // stream eases towards them in its own way.
  void SetControls(float rateHz, float load) {
    rate_.store(rateHz, std::memory_order_relaxed);
    load_.store(load, std::memory_order_relaxed);
  }
  float rate() const { return rate_.load(std::memory_order_relaxed); }
  float load() const { return load_.load(std::memory_order_relaxed); }

 private:
  std::atomic<float> rate_{0.0f};
  std::atomic<float> load_{1.0f};
};

using AudioStreamPtr = std::shared_ptr<AudioStream>;

}  // namespace engine
