#pragma once
// The sensor at a traffic car's nose. Every frame it looks a few units ahead along the car's
// forward: a car body ("Destroy") found there makes its own car brake and the car ahead speed
// away. It looks past trigger volumes, which are nothing a car can run into. The same volume
// counts the bike's close passes; that scoring joins here.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
struct RaycastHit;
}

namespace game {

class ComboHandler : public engine::Behaviour {
  LS_BEHAVIOUR(ComboHandler)

 public:
  static void Reflect(engine::Reflector<ComboHandler>& r);

  float sensorLength = 3.0f;
  glm::vec3 frontSensorPosition{0.0f, 0.2f, 0.5f};  // y up, z ahead of the sensor
  float frontSideSensorPosition = 0.2f;              // to the sensor's right

  void Update() override;

  // Where the ray starts, in the world.
  glm::vec3 SensorOrigin() const;

 private:
  static constexpr int kMaxSeeThrough = 4;
  static constexpr float kSkin = 1e-3f;
  bool LookAhead(engine::RaycastHit& hit) const;
  bool AnyCarWithinReach(const glm::vec3& from, const glm::vec3& dir) const;
  bool warned_ = false;  // a template without its car was reported once
};

}  // namespace game
