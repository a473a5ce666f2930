#pragma once
// The time-attack gate. The ride controller spawns it in time attack; the copy registers itself
// when it starts. The countdown, the refill while riding through it and its leapfrogging join here.
#include "engine/core/Behaviour.h"

namespace game {

class TimeIncresHandler : public engine::Behaviour {
  LS_BEHAVIOUR(TimeIncresHandler)

 public:
  static void Reflect(engine::Reflector<TimeIncresHandler>& r);

  static inline TimeIncresHandler* instance = nullptr;
  float TimeFOrTimeAttack = 0.0f;  // scene: starting time on the template, seconds
  float totalTime = 0.0f;          // seconds ridden in this time attack

  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
