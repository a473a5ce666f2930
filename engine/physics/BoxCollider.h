#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space; in the world it follows the object's position, rotation
// and scale, parents included.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  Bounds bounds() const override;

 protected:
  bool GetLocalBox(glm::vec3& localCenter, glm::vec3& localSize) const override;
};

}  // namespace engine
