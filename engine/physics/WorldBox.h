#pragma once
// A box collider placed in the world: a centre and three half-edge vectors taken straight from
// the object's local-to-world matrix. Under a non-uniformly scaled, rotated parent the edges
// stop being perpendicular, so the shape is treated as a general parallelepiped; for the usual
// rotated box this is exactly an oriented box.
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

struct WorldBox {
  glm::vec3 center{0.0f};
  glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit edge directions
  float half[3] = {0.0f, 0.0f, 0.0f};                     // half edge lengths along axis[i]
  glm::vec3 normal[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit face normals

  // The box of local centre `center` and local size `size` under `localToWorld`.
  static WorldBox FromLocal(const glm::mat4& localToWorld, const glm::vec3& center,
                            const glm::vec3& size);

  // Half the width of the box's shadow on the line through `n` (a unit vector).
  float Radius(const glm::vec3& n) const;
  Bounds Aabb() const;

  // Separating-axis test; boxes that only touch count as overlapping.
  static bool Overlap(const WorldBox& a, const WorldBox& b);

  // Where a ray from `origin` along the unit vector `dir` enters the box. A ray that starts
  // inside never hits it: a sensor sitting inside its own car's volume must not see that volume.
  bool RayEnter(const glm::vec3& origin, const glm::vec3& dir, float& distance,
                glm::vec3& hitNormal) const;
};

}  // namespace engine
