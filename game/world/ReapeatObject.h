#pragma once
// One of the three long road-and-scenery pieces. Whenever it has fallen far enough behind the
// camera it jumps ahead by the length of the whole chain and carries the road on in front of
// the other two, so the road never ends.
#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
}

namespace game {

class ReapeatObject : public engine::Behaviour {
  LS_BEHAVIOUR(ReapeatObject)

 public:
  static void Reflect(engine::Reflector<ReapeatObject>& r);

  // The three pieces laid end to end.
  static constexpr float kChainLength = 1612.0f;
  // How far behind the camera a piece may fall before it jumps.
  static constexpr float kBehindCamera = 500.0f;

  engine::Camera* Cam = nullptr;

  void Start() override;
  void Update() override;
};

}  // namespace game
