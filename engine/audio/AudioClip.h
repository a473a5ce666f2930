#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioStream.h"

namespace engine {

// Decoded sound: interleaved float samples in -1..1.
//
// A clip made in code may be deferred: its length is known at once, its samples are rendered the
// first time something asks for them (on a worker, ahead of need, where the backend can). A run
// that never sounds (headless, no audio device) then never pays for making them, and its timing
// is still that of the real clip.
//
// A live clip has no samples: it plays its stream (AudioStream.h) for its length.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  AudioStreamPtr stream;  // set on a live clip
  // Where each note of a looping clip begins (frames, rising): a stop lets the note that sounds
  // ring to the next one instead of cutting it.
  std::vector<int> noteStarts;

  // Renders a deferred clip on the first call, on whichever thread asks (the others wait). A
  // renderer that gives another number of frames than the clip declared is cut or padded with
  // silence to it, with an error line, so the clip's length never changes under the game.
  const std::vector<float>& Samples() const;
  // Whether the samples exist yet; safe from any thread. A live clip is always ready.
  bool Rendered() const { return rendered_.load(std::memory_order_acquire); }

  // Seconds of sound (0 for a clip without samples or with a bad format).
  float length() const;
  int frameCount() const;

  static std::shared_ptr<AudioClip> Create(const std::string& name, int sampleRate, int channels,
                                           std::vector<float> samples);
  static std::shared_ptr<AudioClip> CreateDeferred(const std::string& name, int sampleRate,
                                                   int channels, int frames,
                                                   std::function<std::vector<float>()> render);
  static std::shared_ptr<AudioClip> CreateLive(const std::string& name, int sampleRate, int frames,
                                               AudioStreamPtr stream);

 private:
  mutable std::mutex renderMutex_;
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> render_;  // set until the samples are made
  mutable std::atomic<bool> rendered_{true};
  int frames_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
