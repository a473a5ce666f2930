#pragma once
// The traffic as the rider hears it: the cars nearest the bike each carry a quiet tyre-and-engine
// loop (trucks and buses a deeper one), louder as they come close and placed left or right by
// where they are, so a car passing on the left is heard going by on the left. A small pool of
// voices goes round the nearest cars; nothing here touches the ride's state or its random
// source.
#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace game {

class TrafficCarHandle;

class TrafficVoices {
 public:
  static constexpr float kRange = 60.0f;    // a car further than this is not heard
  static constexpr float kPanWidth = 5.0f;  // sideways distance heard fully to one side
  static constexpr float kLoudest = 0.55f;  // a car right beside the bike
  static constexpr std::size_t kMaxVoices = 8;

  // A car beside the bike, for the sounds of a pass.
  struct Beside {
    const TrafficCarHandle* car = nullptr;
    float sideways = 0.0f;  // the car's x less the bike's: > 0 on the right
    float ahead = 0.0f;     // its z less the bike's
  };
  // The car nearest the bike along the road, within `reach` of it; none when there is no bike.
  static Beside NearestCar(float reach);
  // Where a sound `sideways` of the rider is heard, -1 left .. 1 right.
  static float PanFor(float sideways);
  // Whether that car sounds the deeper loop (trucks and buses, as their horns are told apart).
  static bool IsBig(const TrafficCarHandle& car);

  // One frame: `on` while the ride moves with sound on; off, every voice fades out.
  void Update(const std::vector<engine::AudioSource*>& voices, const engine::AudioClipPtr& car,
              const engine::AudioClipPtr& truck, bool on);

 private:
  std::array<const TrafficCarHandle*, kMaxVoices> carOf_{};  // which car each voice follows
  std::vector<std::pair<float, const TrafficCarHandle*>> near_;
};

}  // namespace game
