#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples in -1..1.
//
// A clip made in code may be deferred: its length is known at once, its samples are rendered the
// first time something asks for them. A run that never sounds (headless, no audio device) then
// never pays for making them, and its timing is still that of the real clip.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;

  // Renders a deferred clip on the first call (main thread only). A renderer that gives another
  // number of frames than the clip declared is cut or padded with silence to it, with an error
  // line, so the clip's length never changes under the game.
  const std::vector<float>& Samples() const;
  // Whether the samples exist yet (a deferred clip that nothing has played is not rendered).
  bool Rendered() const { return !render_; }

  // Seconds of sound (0 for a clip without samples or with a bad format).
  float length() const;
  int frameCount() const;

  static std::shared_ptr<AudioClip> Create(const std::string& name, int sampleRate, int channels,
                                           std::vector<float> samples);
  static std::shared_ptr<AudioClip> CreateDeferred(const std::string& name, int sampleRate,
                                                   int channels, int frames,
                                                   std::function<std::vector<float>()> render);

 private:
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> render_;  // set until the samples are made
  int frames_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
