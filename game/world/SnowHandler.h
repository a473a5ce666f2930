#pragma once
// The falling-snow overlay of the snow environment: now and then a wave of up to four flakes
// appears, a second apart, each at a random spot of the screen, and fades out over three
// seconds; every flake that has faded starts another wave. A flake still fading is left alone.
//
// The flakes are decoration, so their random spots come from a generator of their own rather
// than from the ride's random source: the snow never changes the traffic a seed gives.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}

namespace game {

class SnowHandler : public engine::Behaviour {
  LS_BEHAVIOUR(SnowHandler)

 public:
  static void Reflect(engine::Reflector<SnowHandler>& r);

  static constexpr int kFlakes = 4;
  static constexpr float kFadeSeconds = 3.0f;

  std::vector<engine::Image*> SnowImg;  // scene: at least four, each starting fully transparent

  void Start() override;

  engine::Routine WaitForSnowGenerate();
  engine::Routine SetAlphForSnow(engine::Image* img);

 private:
  // A whole number in [lo, hi).
  int Draw(int lo, int hi);
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace game
