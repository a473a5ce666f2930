#include "game/world/ComboHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/world/TrafficCarHandle.h"
#include "game/world/TrafficIndex.h"

namespace game {

namespace {

TrafficCarHandle* CarOf(engine::GameObject* obj) {
  engine::Transform* parent = obj ? obj->transform()->parent() : nullptr;
  return parent ? parent->gameObject()->GetComponent<TrafficCarHandle>() : nullptr;
}

}  // namespace

glm::vec3 ComboHandler::SensorOrigin() const { return SensorOrigin(transform()->rotation()); }

glm::vec3 ComboHandler::SensorOrigin(const glm::quat& turn) const {
  // One walk up the parents for the turn serves all three axes.
  const glm::vec3 forward = turn * glm::vec3(0, 0, 1);
  const glm::vec3 up = turn * glm::vec3(0, 1, 0);
  const glm::vec3 right = turn * glm::vec3(1, 0, 0);
  return transform()->position() + forward * frontSensorPosition.z + up * frontSensorPosition.y +
         right * frontSideSensorPosition;
}

// The first solid volume along the ray, looking past trigger volumes (other cars' sensors, the
// bike's zones, pickups): they are not in the way of a car, and a sensor blinded by them would let
// a car drive into the one ahead.
bool ComboHandler::LookAhead(engine::RaycastHit& hit) const {
  const glm::quat turn = transform()->rotation();
  const glm::vec3 dir = turn * glm::vec3(0, 0, 1);
  glm::vec3 from = SensorOrigin(turn);
  if (!AnyCarWithinReach(from, dir)) return false;
  // Only the colliders of the cars around the ray, and whatever in the world is no car.
  const glm::vec3 end = from + dir * sensorLength;
  static std::vector<engine::Collider*> among;
  TrafficIndex::CollidersNear(std::min(from.z, end.z), std::max(from.z, end.z), among);
  float left = sensorLength;
  for (int i = 0; i < kMaxSeeThrough && left > 0.0f; ++i) {
    if (!Cast(from, dir, hit, left, among)) return false;
    if (!hit.collider->isTrigger) return true;
    // Just inside the trigger: a ray that starts inside a box does not meet it.
    const float on = hit.distance + kSkin;
    from += dir * on;
    left -= on;
  }
  return false;
}

bool ComboHandler::Cast(const glm::vec3& from, const glm::vec3& dir, engine::RaycastHit& hit,
                        float length, const std::vector<engine::Collider*>& among) {
  const bool found = engine::Physics::RaycastAmong(from, dir, hit, length, among);
#ifndef NDEBUG
  // Debug builds check the short list against the whole world.
  engine::RaycastHit all;
  const bool foundAll = engine::Physics::Raycast(from, dir, all, length);
  if (found != foundAll ||
      (found && (all.collider != hit.collider || all.distance != hit.distance))) {
    engine::Log::Error("traffic sensor: the cars near the ray missed what it meets");
    std::abort();
  }
#endif
  return found;
}

// Whether any other car's body could lie on the ray at all. Only a car body makes the sensor do
// anything, and usually none is near, so this spares the ray through the whole physics world.
bool ComboHandler::AnyCarWithinReach(const glm::vec3& from, const glm::vec3& dir) const {
  const TrafficCarHandle* self = CarOf(gameObject());
  // A car's root lies no further along the road from the ray than its body reaches.
  const float reach = TrafficIndex::BodyReach();
  const float endZ = from.z + dir.z * sensorLength;
  static std::vector<TrafficCarHandle*> near;
  near.clear();
  TrafficIndex::CarsBetween(std::min(from.z, endZ) - reach, std::max(from.z, endZ) + reach, near);
  for (const TrafficCarHandle* car : near) {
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
