#pragma once
// The time-attack clock as the player reads it. Its digits stay green, and red below the warning
// time, as the clock's own rule colours them; here they also beat, quicker and larger as the last
// seconds go. Riding through the gate shows what it gave, "+N s", beside the clock. In a narrow
// window the clock steps down below the score rather than covering it.
#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class ClockLook : public engine::Behaviour {
  LS_BEHAVIOUR(ClockLook)

 public:
  static void Reflect(engine::Reflector<ClockLook>& r);

  engine::Text* Digits = nullptr;             // scene: the clock's seconds
  engine::Text* GainText = nullptr;           // scene: the "+N s" beside the clock
  engine::GameObject* KeepClearOf = nullptr;  // scene: the score plate
  float lowGapBelow = 110.0f;                 // how far the clock steps down when it would cover it
  float gainShownFor = 1.6f;                  // seconds the "+N s" stays

  void Start() override;
  void Update() override;

  // The digits' scale `t` seconds into a beat with `left` seconds on the clock.
  static float Beat(float left, float t);
  // What a ride through the gate that gave `seconds` shows: "+N s", N rounded, at least 1.
  static std::string GainLabel(float seconds);

 private:
  void KeepClear();
  void Pulse(float left, float dt);
  void FollowGate(float dt);

  float beatTime_ = 0.0f;
  float gained_ = 0.0f;  // during the current ride through the gate
  float shown_ = -1.0f;  // seconds the gain has been shown; negative: not shown
  bool wasInGate_ = false;
  float baseY_ = 0.0f;
};

}  // namespace game
