#pragma once
// One traffic car. The ride controller places one car per template at start-up and gives each
// its cruising speed from the scene's speed pool. Driving, braking, following, recycling and
// overlap separation join here.
#include "engine/core/Behaviour.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class TrafficCarHandle : public engine::Behaviour {
  LS_BEHAVIOUR(TrafficCarHandle)

 public:
  static void Reflect(engine::Reflector<TrafficCarHandle>& r);

  float carSpeed = 0.0f;  // current speed factor; assigned at placement
  engine::MeshRenderer* OverLapProtect = nullptr;  // scene: the car's own overlap volume

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
