#pragma once
// A collider's box as last placed in the world, kept for as long as nothing it was built from
// has changed. Transforms carry no change notice (game code writes their fields directly, at any
// time), so the key is a copy of every input: the local position, rotation and scale of the
// object and of each ancestor, the parent links themselves, and the box's local centre and size.
// Checking that copy costs a few compares per level; placing the box anew costs a quaternion
// to matrix, matrix products and square roots per collider, which ray casts would otherwise
// pay for every collider on every ray. A box whose chain has only moved (the usual case: a car
// driving on) keeps its edges and has only its centre carried along, by the very operations that
// placing it anew would use, so the box is the same to the bit.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/WorldBox.h"

namespace engine {

class Transform;

class PlacedBox {
 public:
  // The box of local `center` and `size` under `t`, placed anew only if an input changed.
  const WorldBox& Get(const Transform& t, const glm::vec3& center, const glm::vec3& size);
  // The box last returned by Get, and its world bounds.
  const WorldBox& box() const { return box_; }
  const Bounds& aabb() const { return aabb_; }
  // False when those bounds hold a NaN or an infinity.
  bool finite() const { return finite_; }

 private:
  // Deeper chains are placed anew every time; hierarchies in this game are shallow.
  static constexpr int kMaxDepth = 8;
  struct Level {
    const Transform* transform;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
    glm::mat3 linear;  // the linear part of this level's local-to-world map
  };

  // Whether the remembered chain is this one; `moved` says whether any position differs.
  bool Matches(const Transform& t, const glm::vec3& center, const glm::vec3& size,
               bool& moved) const;
  void Place(const Transform& t, const glm::vec3& center, const glm::vec3& size);
  void Move(const glm::vec3& center);

  Level levels_[kMaxDepth];
  int depth_ = 0;  // levels_ in use; 0 while nothing is remembered
  glm::vec3 center_{0.0f};
  glm::vec3 size_{0.0f};
  WorldBox box_;
  Bounds aabb_;
  bool finite_ = true;
};

}  // namespace engine
