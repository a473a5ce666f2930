#pragma once
// The lit headlights of a traffic car, on the glow's own object at the car's nose. Lamps are seen
// from ahead: the glow is drawn only while the car faces the camera, so an oncoming car shines
// and a car riding away shows nothing, however far its halo reaches past its nose. Picture only:
// it never changes what the ride does.
#include "engine/core/Behaviour.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class HeadlightGlow : public engine::Behaviour {
  LS_BEHAVIOUR(HeadlightGlow)

 public:
  static void Reflect(engine::Reflector<HeadlightGlow>& r);

  void Start() override;
  // After the camera has followed the bike, so the choice is made for this frame's view.
  void LateUpdate() override;
  bool lit() const;

 private:
  engine::MeshRenderer* glow_ = nullptr;
};

}  // namespace game
