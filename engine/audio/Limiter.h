#pragma once
// The master's safety: a look-ahead peak limiter that keeps every sample under the ceiling, so
// a pile-up of loud sounds is turned down for a moment instead of clipping. It looks a little
// ahead (the output is that much late), lowers the gain smoothly before a peak arrives and lets
// it back up slowly.
#include <vector>

namespace engine {

class Limiter {
 public:
  Limiter(int sampleRate, float ceiling, float lookaheadSeconds = 0.0015f,
          float releaseSeconds = 0.12f);
  // Interleaved stereo, in place.
  void Process(float* stereo, int frames);
  // The deepest gain it has applied (1 = never limited), for the mix's report.
  float lowestGain() const { return lowest_; }
  float ceiling() const { return ceiling_; }

 private:
  float ceiling_;
  int lookahead_;
  float attack_, release_;
  float gain_ = 1.0f;
  float lowest_ = 1.0f;
  std::vector<float> delay_;  // lookahead_ stereo frames
  std::vector<float> need_;   // the gain each frame in the window asks for (lookahead_ + 1)
  int at_ = 0;
  int needAt_ = 0;
};

}  // namespace engine
