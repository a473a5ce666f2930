#include "game/world/ComboHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/world/TrafficCarHandle.h"

namespace game {

namespace {

TrafficCarHandle* CarOf(engine::GameObject* obj) {
  engine::Transform* parent = obj ? obj->transform()->parent() : nullptr;
  return parent ? parent->gameObject()->GetComponent<TrafficCarHandle>() : nullptr;
}

}  // namespace

glm::vec3 ComboHandler::SensorOrigin() const {
  const engine::Transform* t = transform();
  return t->position() + t->forward() * frontSensorPosition.z + t->up() * frontSensorPosition.y +
         t->right() * frontSideSensorPosition;
}

// The first solid volume along the ray, looking past trigger volumes (other cars' sensors, the
// bike's zones, pickups): they are not in the way of a car, and a sensor blinded by them would let
// a car drive into the one ahead.
bool ComboHandler::LookAhead(engine::RaycastHit& hit) const {
  const glm::vec3 dir = transform()->forward();
  glm::vec3 from = SensorOrigin();
  if (!AnyCarWithinReach(from, dir)) return false;
  float left = sensorLength;
  for (int i = 0; i < kMaxSeeThrough && left > 0.0f; ++i) {
    if (!engine::Physics::Raycast(from, dir, hit, left)) return false;
    if (!hit.collider->isTrigger) return true;
    // Just inside the trigger: a ray that starts inside a box does not meet it.
    const float on = hit.distance + kSkin;
    from += dir * on;
    left -= on;
  }
  return false;
}

// Whether any other car's body could lie on the ray at all. Only a car body makes the sensor do
// anything, and usually none is near, so this spares the ray through the whole physics world.
bool ComboHandler::AnyCarWithinReach(const glm::vec3& from, const glm::vec3& dir) const {
  const TrafficCarHandle* self = CarOf(gameObject());
  for (const TrafficCarHandle* car : TrafficCarHandle::Live()) {
    if (car == self) continue;
    const glm::vec3 c = car->transform()->position();
    const float along = std::clamp(glm::dot(c - from, dir), 0.0f, sensorLength);
    const glm::vec3 off = c - (from + dir * along);
    const float reach = car->BodyReach();
    if (glm::dot(off, off) <= reach * reach) return true;
  }
  return false;
}

void ComboHandler::Update() {
  engine::RaycastHit hit;
  if (!LookAhead(hit)) return;
  engine::GameObject* other = hit.collider->gameObject();
  if (!other->CompareTag("Destroy")) return;
  TrafficCarHandle* self = CarOf(gameObject());
  TrafficCarHandle* ahead = CarOf(other);
  if (!self || !ahead) {
    if (!warned_)
      engine::Log::Warn("traffic: sensor {} met {} but one of them sits on no traffic car",
                        gameObject()->Path(), other->Path());
    warned_ = true;
    return;
  }
  self->backFlag = true;
  ahead->frontFlag = true;
}

void ComboHandler::Reflect(engine::Reflector<ComboHandler>& r) {
  r.Field("sensorLength", &ComboHandler::sensorLength)
      .Field("frontSensorPosition", &ComboHandler::frontSensorPosition)
      .Field("frontSideSensorPosition", &ComboHandler::frontSideSensorPosition)
      .Field("Overtake_over_240", &ComboHandler::Overtake_over_240)
      .Method("unlockOvertakeAchievements", &ComboHandler::unlockOvertakeAchievements)
      .Method("UnlockPerticulerAchievement", &ComboHandler::UnlockPerticulerAchievement);
}

}  // namespace game
