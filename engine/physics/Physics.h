#pragma once
// Queries against the current engine's physics world.
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the face the ray entered through
  float distance = 0.0f;
};

struct Physics {
  // The nearest box collider (triggers included) that the ray enters within maxDistance.
  // Colliders the ray starts inside are not hit. `dir` need not be unit length.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& dir, RaycastHit& hit,
                      float maxDistance = INFINITY);
  // Raycast against a list of colliders in registration order (PhysicsWorld::RaycastAmong).
  static bool RaycastAmong(const glm::vec3& origin, const glm::vec3& dir, RaycastHit& hit,
                           float maxDistance, const std::vector<Collider*>& among);
};

}  // namespace engine
