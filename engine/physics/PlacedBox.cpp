#include "engine/physics/PlacedBox.h"

#include <cmath>
#include <cstring>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Bit for bit, so a reused box is exactly the one placing it anew would give (NaNs and signed
// zeros included).
template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool AllFinite(const Bounds& b) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(b.min[i]) || !std::isfinite(b.max[i])) return false;
  return true;
}

}  // namespace

const WorldBox& PlacedBox::Get(const Transform& t, const glm::vec3& center, const glm::vec3& size) {
  bool moved = false;
  if (!Matches(t, center, size, moved))
    Place(t, center, size);
  else if (moved)
    Move(center);
  return box_;
}

bool PlacedBox::Matches(const Transform& t, const glm::vec3& center, const glm::vec3& size,
                        bool& moved) const {
  if (depth_ == 0 || !Same(center, center_) || !Same(size, size_)) return false;
  const Transform* level = &t;
  moved = false;
  for (int i = 0; i < depth_; ++i, level = level->parent()) {
    const Level& l = levels_[i];
    if (level != l.transform || !Same(level->localRotation, l.rotation) ||
        !Same(level->localScale, l.scale))
      return false;
    if (!Same(level->localPosition, l.position)) moved = true;
  }
  return level == nullptr;  // and no parent added above the remembered root
}

// Affine::Of, from the root down, remembering each level on the way.
void PlacedBox::Place(const Transform& t, const glm::vec3& center, const glm::vec3& size) {
  int depth = 0;
  for (const Transform* level = &t; level && depth <= kMaxDepth; level = level->parent()) ++depth;
  if (depth > kMaxDepth) {  // too deep to remember: placed anew every time
    depth_ = 0;
    box_ = WorldBox::FromLocal(Affine::Of(t), center, size);
  } else {
    const Transform* chain[kMaxDepth];
    int i = 0;
    for (const Transform* level = &t; level; level = level->parent()) chain[i++] = level;
    Affine world;
    for (int k = depth - 1; k >= 0; --k) {
      const Transform& level = *chain[k];
      const Affine local = Affine::Local(level);
      world = k == depth - 1 ? local
                             : Affine{world.linear * local.linear,
                                      world.linear * local.translation + world.translation};
      levels_[k] = {&level, level.localPosition, level.localRotation, level.localScale,
                    world.linear};
    }
    depth_ = depth;
    center_ = center;
    size_ = size;
    box_ = WorldBox::FromLocal(world, center, size);
  }
  aabb_ = box_.Aabb();
  finite_ = AllFinite(aabb_);
}

// Only positions changed: every level's linear part is as remembered, so only the translations
// are worked out again, as Place would, and the centre with them.
void PlacedBox::Move(const glm::vec3& center) {
  glm::vec3 translation = levels_[depth_ - 1].transform->localPosition;
  for (int k = depth_ - 2; k >= 0; --k)
    translation = levels_[k + 1].linear * levels_[k].transform->localPosition + translation;
  for (int k = 0; k < depth_; ++k) levels_[k].position = levels_[k].transform->localPosition;
  box_.center = levels_[0].linear * center + translation;
  aabb_ = box_.Aabb();
  finite_ = AllFinite(aabb_);
}

}  // namespace engine
