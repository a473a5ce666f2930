/*
 * Forwards ray casts to the current engine's physics world, if there is one.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& dir, RaycastHit& hit,
                      float maxDistance) {
  Engine* e = Engine::Current();
  // Without an engine or a physics world the cast returns false and `hit` stays untouched.
  const PhysicsWorld* world = e ? e->FindSystem<PhysicsWorld>() : nullptr;
  return world && world->Raycast(origin, dir, hit, maxDistance);
}

bool Physics::RaycastAmong(const glm::vec3& origin, const glm::vec3& dir, RaycastHit& hit,
                           float maxDistance, const std::vector<Collider*>& among) {
  Engine* e = Engine::Current();
  const PhysicsWorld* world = e ? e->FindSystem<PhysicsWorld>() : nullptr;
  // Of two hits at equal distance the earlier in `among` wins, hence the registration order.
  return world && world->RaycastAmong(origin, dir, hit, maxDistance, among);
}

}  // namespace engine
