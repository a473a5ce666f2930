#include "game/world/ComboHandler.h"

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

void ComboHandler::Update() {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(SensorOrigin(), transform()->forward(), hit, sensorLength)) return;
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
      .Field("frontSideSensorPosition", &ComboHandler::frontSideSensorPosition);
}

}  // namespace game
