/*
 * Traces a tagged body entering the trigger to its traffic car and has that car recycle itself.
 */
#include "game/world/BikeBackSideHandler.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/world/TrafficCarHandle.h"

namespace game {

void BikeBackSideHandler::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* hull = other.gameObject();
  if (!hull->CompareTag("Destroy")) return;
  // The tag is on the body but the component is on its parent, hence the step up.
  engine::Transform* parent = hull->transform()->parent();
  auto* car = parent ? parent->gameObject()->GetComponent<TrafficCarHandle>() : nullptr;
  if (!car) {
    engine::Log::Warn("traffic: {} is tagged Destroy but sits on no traffic car", hull->Path());
    return;
  }
  car->Recycle(350, 500);
}

}  // namespace game
