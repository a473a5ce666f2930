#pragma once
// The speedometer's needle on the HUD: every frame it turns to the bike's speed, sweeping from
// `minAngle` at speed 20 to `maxAngle` at the end of the dial. The pitch and yaw stay fixed, so
// a designer can tilt the dial's face; the roll is what moves.
#include "engine/core/Behaviour.h"

namespace game {

class SpeedoMeterNeddle : public engine::Behaviour {
  LS_BEHAVIOUR(SpeedoMeterNeddle)

 public:
  static void Reflect(engine::Reflector<SpeedoMeterNeddle>& r);

  // The dial starts at the bike's resting speed.
  static constexpr float kDialStartSpeed = 20.0f;

  float minAngle = 81.0f;            // roll at the lowest speed, degrees
  float maxAngle = -81.0f;           // roll at SpeedoMeterMaxSpeed, degrees
  float X_angle = 0.0f;              // scene: fixed pitch
  float Y_angle = 0.0f;              // scene: fixed yaw
  float SpeedoMeterMaxSpeed = 0.0f;  // scene: the speed at the end of the dial

  void Update() override;

  // Points the needle at `speed` on a dial running from `min` to `max`.
  void showSpeed(float speed, float min, float max);
};

}  // namespace game
