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
  if (Matches(t, center, size)) return box_;
  box_ = WorldBox::FromLocal(Affine::Of(t), center, size);
  aabb_ = box_.Aabb();
  finite_ = AllFinite(aabb_);
  Remember(t, center, size);
  return box_;
}

bool PlacedBox::Matches(const Transform& t, const glm::vec3& center, const glm::vec3& size) const {
  if (depth_ == 0 || !Same(center, center_) || !Same(size, size_)) return false;
  const Transform* level = &t;
  for (int i = 0; i < depth_; ++i, level = level->parent()) {
    const Level& l = levels_[i];
    if (level != l.transform || !Same(level->localPosition, l.position) ||
        !Same(level->localRotation, l.rotation) || !Same(level->localScale, l.scale))
      return false;
  }
  return level == nullptr;  // and no parent added above the remembered root
}

void PlacedBox::Remember(const Transform& t, const glm::vec3& center, const glm::vec3& size) {
  depth_ = 0;
  int depth = 0;
  for (const Transform* level = &t; level; level = level->parent()) {
    if (depth == kMaxDepth) return;  // too deep to remember: placed anew next time
    levels_[depth++] = {level, level->localPosition, level->localRotation, level->localScale};
  }
  center_ = center;
  size_ = size;
  depth_ = depth;
}

}  // namespace engine
