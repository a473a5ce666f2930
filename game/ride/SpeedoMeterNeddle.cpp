#include "game/ride/SpeedoMeterNeddle.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/ride/BikeHandler.h"

namespace game {

void SpeedoMeterNeddle::Update() {
  // Before the bike exists (and after it is gone) the needle rests where it last was.
  if (const BikeHandler* bike = BikeHandler::instance)
    showSpeed(bike->BikeSpeed, kDialStartSpeed, SpeedoMeterMaxSpeed);
}

void SpeedoMeterNeddle::showSpeed(float speed, float min, float max) {
  // A dial without a span (not set up) keeps the needle at its start.
  const float t = max == min ? 0.0f : std::clamp((speed - min) / (max - min), 0.0f, 1.0f);
  const float roll = minAngle + (maxAngle - minAngle) * t;
  transform()->localRotation = engine::Transform::Euler(glm::vec3(X_angle, Y_angle, roll));
}

void SpeedoMeterNeddle::Reflect(engine::Reflector<SpeedoMeterNeddle>& r) {
  r.Field("minAngle", &SpeedoMeterNeddle::minAngle)
      .Field("maxAngle", &SpeedoMeterNeddle::maxAngle)
      .Field("X_angle", &SpeedoMeterNeddle::X_angle)
      .Field("Y_angle", &SpeedoMeterNeddle::Y_angle)
      .Field("SpeedoMeterMaxSpeed", &SpeedoMeterNeddle::SpeedoMeterMaxSpeed);
}

}  // namespace game
