#pragma once
// The title card's bike in motion, so the first seconds are never a still: the road runs away
// under the bike, its wheels turn at the road's speed and it weaves gently in its lane. Pure
// scenery on the splash and home screens; it neither reads nor changes anything of play.
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
}

namespace game {

class TitleRide : public engine::Behaviour {
  LS_BEHAVIOUR(TitleRide)

 public:
  static void Reflect(engine::Reflector<TitleRide>& r);

  engine::GameObject* road = nullptr;  // moved along -z under the bike
  engine::GameObject* bike = nullptr;  // weaves about its starting pose
  std::vector<engine::GameObject*> wheels;
  // Keeps the whole bike in a tall window: below `wideAspect` the vertical field of view widens
  // so the horizontal one stays what it is at that aspect.
  engine::Camera* camera = nullptr;
  float fieldOfView = 48.0f;  // vertical degrees at `wideAspect` and wider
  float wideAspect = 16.0f / 9.0f;
  float speed = 24.0f;        // metres a second
  float wheelRadius = 0.33f;  // metres
  float weaveMetres = 0.25f;  // sideways, each way
  float weaveSeconds = 2.6f;  // one side to the other and back
  float leanDegrees = 4.0f;   // into each weave

  void Start() override;
  void Update() override;

 private:
  glm::vec3 roadStart_{0.0f}, bikeStart_{0.0f};
  glm::quat bikeTurn_{1.0f, 0.0f, 0.0f, 0.0f};
  float time_ = 0.0f;
};

}  // namespace game
