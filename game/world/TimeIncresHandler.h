#pragma once
// The time-attack gate: one object on the road that holds the ride's countdown. While the ride
// moves the clock runs down and the HUD shows it (green, red under 10 s); every frame the bike's
// near-miss zone spends inside the gate above speed 60 adds time; the clock reaching zero ends the
// run. Once behind the camera the gate jumps ahead into a random lane.
#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
}

namespace game {

class TimeIncresHandler : public engine::Behaviour {
  LS_BEHAVIOUR(TimeIncresHandler)

 public:
  static void Reflect(engine::Reflector<TimeIncresHandler>& r);

  // Above this speed riding through the gate refills the clock by kRefillPerFrame each frame.
  static constexpr float kRefillSpeed = 60.0f;
  static constexpr float kRefillPerFrame = 0.6f;
  // Under this many seconds left the clock turns red.
  static constexpr float kWarnBelow = 10.0f;

  static inline TimeIncresHandler* instance = nullptr;
  bool Collide_Flag = false;       // the bike's near-miss zone is inside the gate
  float TimeFOrTimeAttack = 0.0f;  // scene: starting time on the template, seconds
  float totalTime = 0.0f;          // seconds ridden in this time attack
  engine::Camera* cam = nullptr;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroy() override;

 private:
  void RunClock();
  void ShowClock() const;
  void LeapAheadOnceBehind();
};

}  // namespace game
