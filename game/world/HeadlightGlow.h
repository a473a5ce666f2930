#pragma once
// The lit headlights of a traffic car, on the glow's own object at the car's nose. Lamps are seen
// from ahead: the glow is drawn only while the car faces the camera, so an oncoming car shines
// and a car riding away shows nothing, however far its halo reaches past its nose. Picture only:
// it never changes what the ride does, so it is only worked out where the frames are looked at.
#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace game {

class HeadlightGlow : public engine::Behaviour {
  LS_BEHAVIOUR(HeadlightGlow)

 public:
  static void Reflect(engine::Reflector<HeadlightGlow>& r);

  void Start() override;
  // After the camera has followed the bike, so the choice is made for this frame's view.
  void LateUpdate() override;
  // Whether the lamps are shown: as drawn in the window; headless, as they would be now.
  bool lit() const;

 private:
  bool FacesCamera(const engine::Camera& cam) const;
  engine::MeshRenderer* glow_ = nullptr;
};

}  // namespace game
