#pragma once
// Makes speed felt through the ride camera: the field of view widens as the bike gets faster
// and opens further while the boost burns, and the view takes a light jolt at every close pass
// and a faint tremor at top speed. It writes only the camera's lens and its view jolt, never the
// camera object's pose, so the chase camera's own following is untouched.
//
// The tremor is made of a few sines rather than the game's random source, so it never changes a
// seeded ride.
#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
}

namespace game {

class RideCameraFeel : public engine::Behaviour {
  LS_BEHAVIOUR(RideCameraFeel)

 public:
  static void Reflect(engine::Reflector<RideCameraFeel>& r);

  // Degrees of vertical field of view: at or below `widenFromSpeed`, at the bike's top speed,
  // and added on top while boosting. The lens eases towards its target at `ease` per second.
  float baseFieldOfView = 62.0f;
  float topSpeedFieldOfView = 72.0f;
  float boostExtraFieldOfView = 9.0f;
  float widenFromSpeed = 60.0f;
  float ease = 3.0f;
  // A close pass jolts the view by this much (units sideways and up, degrees of roll), fading
  // over `passShakeSeconds`; from `topSpeedShare` of the top speed on a tremor of `topShake`.
  float passShake = 0.05f;
  float passShakeRoll = 0.9f;
  float passShakeSeconds = 0.4f;
  float topSpeedShare = 0.96f;
  float topShake = 0.012f;

  // The field of view the lens is heading for at this speed.
  float TargetFieldOfView(float speed, float topSpeed, bool boosting) const;
  // How strong the jolt is now, 0 (none) to about 1.
  float shake() const { return shake_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void Shake(float dt, float speed, float topSpeed);

  engine::Camera* camera_ = nullptr;
  int passesSeen_ = 0;
  float passLeft_ = 0.0f;  // seconds of the last pass's jolt left
  float shake_ = 0.0f;
  float clock_ = 0.0f;
};

// True while the boost is taking the bike above its top speed (held, stock left, no brake).
bool Boosting();

}  // namespace game
