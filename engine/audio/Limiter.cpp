#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate, float ceiling, float lookaheadSeconds, float releaseSeconds)
    : ceiling_(ceiling),
      lookahead_(std::max(1, static_cast<int>(lookaheadSeconds * static_cast<float>(sampleRate)))),
      // Most of the way down within the look-ahead, so the peak meets a gain that has arrived.
      attack_(1.0f - std::exp(-6.0f / static_cast<float>(lookahead_))),
      release_(1.0f - std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))),
      delay_(static_cast<size_t>(lookahead_) * 2, 0.0f),
      need_(static_cast<size_t>(lookahead_) + 1, 1.0f) {}

void Limiter::Process(float* stereo, int frames) {
  for (int i = 0; i < frames; ++i) {
    float& l = stereo[2 * i];
    float& r = stereo[2 * i + 1];
    const float peak = std::max(std::fabs(l), std::fabs(r));
    // The window holds the frame about to leave the delay and every frame after it.
    need_[static_cast<size_t>(needAt_)] = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    needAt_ = (needAt_ + 1) % static_cast<int>(need_.size());
    // The window is short (tens of frames): a plain scan is cheaper than keeping a sorted one.
    const float target = *std::min_element(need_.begin(), need_.end());
    gain_ += (target - gain_) * (target < gain_ ? attack_ : release_);
    lowest_ = std::min(lowest_, gain_);
    const size_t d = static_cast<size_t>(at_) * 2;
    const float outL = delay_[d] * gain_, outR = delay_[d + 1] * gain_;
    delay_[d] = l;
    delay_[d + 1] = r;
    // What the smoothing still lets through is clipped at the ceiling: never past it.
    l = std::clamp(outL, -ceiling_, ceiling_);
    r = std::clamp(outR, -ceiling_, ceiling_);
    at_ = (at_ + 1) % lookahead_;
  }
}

}  // namespace engine
