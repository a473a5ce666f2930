/*
 * Hands the box to the physics world and reads its placed world bounds back.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/WorldBox.h"

namespace engine {

bool BoxCollider::GetLocalBox(glm::vec3& localCenter, glm::vec3& localSize) const {
  localCenter = center;
  localSize = size;
  return true;
}

Bounds BoxCollider::bounds() const {
  // Null while unregistered; the bounds are then worked out from the transform.
  if (const Bounds* placed = PlacedBounds()) return *placed;
  return WorldBox::FromLocal(Affine::Of(*transform()), center, size).Aabb();
}

}  // namespace engine
