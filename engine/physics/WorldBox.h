#pragma once
// A box collider placed in the world: a centre and three half-edge vectors taken straight from
// the object's local-to-world matrix. Under a non-uniformly scaled, rotated parent the edges
// stop being perpendicular, so the shape is treated as a general parallelepiped; for the usual
// rotated box this is exactly an oriented box.
#include <cmath>
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class Transform;

// Local-to-world as a linear part and a translation: the same map as
// Transform::localToWorldMatrix, built without 4x4 products since the step places every
// collider anew.
struct Affine {
  glm::mat3 linear{1.0f};
  glm::vec3 translation{0.0f};
  static Affine Of(const Transform& t);
  // The transform's own local map, without its parents.
  static Affine Local(const Transform& t);
};

struct WorldBox {
  glm::vec3 center{0.0f};
  glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};    // unit edge directions
  float half[3] = {0.0f, 0.0f, 0.0f};                       // half edge lengths along axis[i]
  glm::vec3 normal[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit face normals

  // The box of local centre `center` and local size `size` under `localToWorld`.
  static WorldBox FromLocal(const Affine& localToWorld, const glm::vec3& center,
                            const glm::vec3& size);

  // Half the width of the box's shadow on the line through `n` (a unit vector).
  float Radius(const glm::vec3& n) const {
    return half[0] * std::abs(glm::dot(axis[0], n)) + half[1] * std::abs(glm::dot(axis[1], n)) +
           half[2] * std::abs(glm::dot(axis[2], n));
  }
  Bounds Aabb() const;

  // Separating-axis test; boxes that only touch count as overlapping.
  static bool Overlap(const WorldBox& a, const WorldBox& b);

  // Where a ray from `origin` along the unit vector `dir` enters the box. A ray that starts
  // inside never hits it: a sensor sitting inside its own car's volume must not see that volume.
  bool RayEnter(const glm::vec3& origin, const glm::vec3& dir, float& distance,
                glm::vec3& hitNormal) const;
};

}  // namespace engine
